// check: the diagnosis of a key. Exit 0 for a valid grille, 1 for anything else.

#include "analysis/candidate_boards.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/check.h"

namespace velmar::cli {

namespace {

// The option is built on the first call and lives until the program ends, so the pointer a
// CommandOption keeps to it stays good. run looks it up through this same function.
const Option& plaintext_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("plaintext"),
        QStringLiteral("The text to be written through the grille, padding included, or its "
                       "letters: on a board of odd side its length says whether the centre must "
                       "be cut out (blocks of S\u00B2) or covered (blocks of S\u00B2 - 1)."),
        QStringLiteral("TEXT"))};
    return option;
}

// The cases are tried in order: no side, valid, at fault only through the text given, then the
// rest. The side has to be tested first, because the board's name is taken by dereferencing it.
std::string summary(const analysis::KeyDiagnosis& d) {
    const std::string notation(analysis::notation_name(d.notation));
    const std::string read = d.recognised ? "written in " + notation : "read as " + notation;
    if (!d.side) return "not a key of any size (" + read + ")";
    const std::string size =
        analysis::board_name(*d.side) + ", " + std::to_string(d.holes()) + " holes, " + read;
    if (d.valid()) return "a valid grille (" + size + ")";
    // A grille without fault of its own that the text given does not fit.
    if (d.text_fault && !d.with_grille_faults())
        return "a valid grille, but not for this text (" + size + ")";
    return "not a valid grille (" + size + ")";
}

// checked_key does the judging; this function fills its request, prints the result and picks the
// exit code. An invalid key is a normal return of 1 after the full report, not a thrown Refused.
int run(const CommandLine& line) {
    toolkit::CheckRequest request;
    request.turn = turn_value(line);
    request.key = line.value(option::key()).toStdU16String();
    request.notation = forced_notation(line);
    request.side = given_number(line, option::key_side());
    request.centre = centre_value(line, option::centre());
    // Without --plaintext the field keeps its default, so no text from the command line takes part
    // in the diagnosis.
    if (line.is_set(plaintext_option()))
        request.plaintext = line.value(plaintext_option()).toStdU16String();
    const toolkit::CheckedKey checked = toolkit::checked_key(request);
    const analysis::KeyDiagnosis& d = checked.diagnosis;
    const int code = d.valid() ? 0 : exit_refused;

    if (line.is_set(option::json())) {
        // A failed write wins over the verdict: a valid key whose report cannot be written returns
        // print_output's code, not 0.
        const int written = print_output(json_line(toolkit::check_json(d, checked.centre)));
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

// The two empty strings are text_name and text_help. With no text name, CommandLine refuses a text
// after the command and points to --key.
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
            {required(option::key()), option::notation(), option::key_side(), option::turn(),
             option::centre(), plaintext_option(), option::json()},
            run};
}

}  // namespace velmar::cli
