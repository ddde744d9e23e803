// The program's commands. A command lives in its own file and is added here.

#include "cli/command.h"

namespace velmar::cli {

Command encrypt_command();
Command decrypt_command();
Command check_command();
Command convert_command();
Command crib_command();
Command crack_command();
Command print_command();
Command language_build_command();
Command language_list_command();

const std::vector<Command>& all_commands() {
    static const std::vector<Command> commands{
        encrypt_command(), decrypt_command(),        check_command(),
        convert_command(), crib_command(),           crack_command(),
        print_command(),   language_build_command(), language_list_command()};
    return commands;
}

}  // namespace velmar::cli
