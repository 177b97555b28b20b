/*
 * Redraws one line of standard error in place while a search runs, and wipes it only if something
 * was shown.
 */
#include "gridsmith/fill_progress.h"

#include "platform/dos.h"

FillProgressLine::FillProgressLine() : active_(dos::services().is_terminal(dos::StandardStream::error)) {}

void FillProgressLine::show(const fill::Progress& progress) {
    if (!active_) return;
    // Return to the first column, then erase, so no tail of a longer line remains.
    dos::std_err().printf("\r\033[Kfilling: %d of %d lights, most %d, %.0f s", progress.filled, progress.total, progress.best,
                          progress.seconds);
    dos::std_err().flush();
    shown_ = true;
}

void FillProgressLine::clear() {
    if (!shown_) return;
    dos::std_err().write("\r\033[K");
    dos::std_err().flush();
    shown_ = false;
}
