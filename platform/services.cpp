/*
 * Chooses the host services in force: an installed replacement wins, otherwise the real ones are
 * fetched on first use and remembered.
 */
#include "platform/services.h"

namespace dos {

namespace {
Services* installed = nullptr;
Services* real = nullptr;
}  // namespace

Services& services() {
    if (installed) return *installed;
    if (!real) real = &posix_services(0, nullptr);
    return *real;
}

void install_services(Services* replacement) { installed = replacement; }

}  // namespace dos
