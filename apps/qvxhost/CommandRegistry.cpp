/*
 * Holds the command list, built on first use, so registrations during start-up find it ready
 * whatever the file order.
 */
#include "Commands.h"

std::vector<HostCommand>& CommandRegistry()
{
    static std::vector<HostCommand> s_commands;
    return s_commands;
}
