/*
 * Reads the --key value as UTF-16 text, in the notation forced or the one recognised.
 */
#include "cli/key_argument.h"

#include "cli/options.h"

namespace velmar::cli {

KeyArgument key_argument(const CommandLine& line, analysis::Turn turn) {
    return toolkit::read_key(line.value(option::key()).toStdU16String(), forced_notation(line),
                             turn);
}

}  // namespace velmar::cli
