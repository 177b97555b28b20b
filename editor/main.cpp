/*
 * Gives the platform services the arguments before the editor starts.
 */
#include "editor/driver.h"
#include "platform/services.h"

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    editor_main();
}
