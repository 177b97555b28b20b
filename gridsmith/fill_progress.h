// The progress line of `gridsmith fill`: one line on standard error when it
// is a terminal, redrawn at most ten times a second, cleared at the end.
#pragma once

#include "fill/engine.h"

class FillProgressLine {
public:
    FillProgressLine();
    bool active() const { return active_; }
    void show(const fill::Progress& progress);
    void clear();

private:
    bool active_ = false;
    bool shown_ = false;
};
