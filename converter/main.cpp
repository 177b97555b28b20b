/*
 * Installs the POSIX services from the program's arguments first, because converter_main takes its
 * command tail from them and does not return.
 */
#include "converter/driver.h"
#include "platform/services.h"

int main(int argc, char** argv) {
    dos::posix_services(argc, argv);
    converter_main();
}
