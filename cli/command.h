#pragma once

#include <QString>
#include <string>
#include <vector>

#include "cli/options.h"
#include "toolkit/refusal.h"

namespace velmar::cli {

// The exit codes, and which one wins when a command line is wrong and its input would
// be refused as well: the command line. Every command checks its command line whole
// before it reads or judges any input. The parse (CommandLine) checks every option's
// value and the options a command needs; the checks that hold an option against the
// key (--size of encrypt against the key's size, --cell of print against its board)
// follow as soon as the key's size is read, before any fault of the key or of a text is
// refused; an argument that is not UTF-8 is refused after the parse too. crack's
// Ctrl+C (130) wins over output that cannot be written after it.
inline constexpr int exit_refused = 1;
inline constexpr int exit_usage = 2;
inline constexpr int exit_interrupted = 130;

// A command line the program does not take: exit 2 with the message. The toolkit's
// actions throw toolkit::UsageError, which ends the program the same way.
struct UsageError {
    QString message;
};

// Input the program refuses: exit 1 with the message (UTF-8, one line). The toolkit's
// actions throw it as the commands do.
using Refused = toolkit::Refused;

// An option as one command takes it.
struct CommandOption {
    CommandOption(const Option& taken, bool needed = false) : option(&taken), required(needed) {}
    const Option* option;
    bool required;
};

// An option the command cannot do without: "Missing --key KEY." when it is not given.
inline CommandOption required(const Option& option) {
    return {option, true};
}

class CommandLine;

// One command of the program: its help, its options and its run, which gets the command
// line parsed and checked, may throw Refused, and returns the exit code.
struct Command {
    QString name;         // one word, or a command and its action ("language build")
    QString summary;      // one sentence under the synopsis, in the general help
    QString description;  // the help page of the command
    QString text_name;    // the text after the command ("CRYPTOGRAM"), or empty for none
    QString text_help;
    std::vector<CommandOption> options;  // in the order of the synopsis and the help page
    int (*run)(const CommandLine& line);
    bool texts_repeat = false;  // several texts may follow (at least one is needed)
};

// The command's usage, from its options: "check --key KEY [--notation NOTATION]
// [--turn DIRECTION] [--json]"; texts that repeat end it as "TEXT_FILE...".
QString synopsis(const Command& command);

// Every command, in the order the general help lists them.
const std::vector<Command>& all_commands();

}  // namespace velmar::cli
