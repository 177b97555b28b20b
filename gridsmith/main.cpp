/*
 * Sets up the host services, then the memory handler, and exits with gridsmith_main's status.
 */
#include "common/diagnostics.h"
#include "gridsmith/command.h"
#include "platform/dos.h"
#include "platform/services.h"

int main(int argc, char** argv) {
    dos::Services& services = dos::posix_services(argc, argv);
    install_memory_handler();
    dos::exit_program(gridsmith_main(services.arguments()));
}
