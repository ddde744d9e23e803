// check: the diagnosis of a key. Exit 0 for a valid grille, 1 for anything else.

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/check.h"

namespace velmar::cli {

namespace {

std::string summary(const analysis::KeyDiagnosis& d) {
    const std::string notation(analysis::notation_name(d.notation));
    const std::string read = d.recognised ? "written in " + notation : "read as " + notation;
    if (!d.size) return "not a key of any size (" + read + ")";
    const std::string size =
        "size " + std::to_string(*d.size) + ", " + std::to_string(d.holes()) + " holes, " + read;
    return (d.valid() ? "a valid grille (" : "not a valid grille (") + size + ")";
}

int run(const CommandLine& line) {
    const KeyArgument key = key_argument(line, turn_value(line));
    const analysis::KeyDiagnosis& d = key.diagnosis;
    const int code = d.valid() ? 0 : exit_refused;

    if (line.is_set(option::json())) {
        const int written = print_output(json_line(toolkit::check_json(d)));
        return written != 0 ? written : code;
    }
    std::string text = summary(d) + '\n';
    for (const std::string& fault : analysis::key_faults(d))
        text += "- " + fault + '\n';
    text += analysis::board_picture(d);
    const int written = print_output(text);
    return written != 0 ? written : code;
}

}  // namespace

Command check_command() {
    return {QStringLiteral("check"),
            QStringLiteral("Says whether the key is a valid grille and names every fault."),
            QStringLiteral(
                "Says whether KEY is a valid turning grille, one hole in every group of four "
                "cells that quarter turns carry into one another, and names every fault: a "
                "wrong length, characters outside the notation, the number of holes, the groups "
                "without a hole (their cells are never read) and the groups with two or more "
                "(their cells are read more than once), with a picture of the board. Exit 0 for "
                "a valid grille, 1 for any other key."),
            {},
            {},
            {required(option::key()), option::notation(), option::turn(), option::json()},
            run};
}

}  // namespace velmar::cli
