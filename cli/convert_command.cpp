// convert: a key in another notation, or turned to another start position.

#include <QJsonObject>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"

namespace velmar::cli {

namespace {

const Option& to_option() {
    static const Option option{
        QCommandLineOption(QStringLiteral("to"),
                           QStringLiteral("The notation to write: bits, numbers or digits."),
                           QStringLiteral("NOTATION")),
        notation_check()};
    return option;
}

int run(const CommandLine& line) {
    const analysis::Notation to = notation_value(line, to_option());
    const analysis::Turn turn = turn_value(line);
    const int start = start_value(line);
    const KeyArgument key = key_argument(line, turn);
    if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};

    const analysis::Grille grille = key.diagnosis.grille->turned(start, turn);
    const auto written = analysis::write_key(grille, to, turn);
    if (!written) {
        if (to == analysis::Notation::digits)
            throw Refused{"a key in digits needs a valid grille: " + faults_text(key.diagnosis)};
        throw Refused{"a key in numbers needs " + std::to_string(grille.size() * grille.size()) +
                      " holes for size " + std::to_string(grille.size()) + "; the key has " +
                      std::to_string(grille.hole_count())};
    }
    if (line.is_set(option::json()))
        return print_output(
            json_line({{QStringLiteral("key"), json_text(*written)},
                       {QStringLiteral("bits"),
                        json_text(*analysis::write_key(grille, analysis::Notation::bits))},
                       {QStringLiteral("size"), grille.size()}}));
    return print_output(utf8_text(*written) + '\n');
}

}  // namespace

Command convert_command() {
    return {QStringLiteral("convert"),
            QStringLiteral("Prints the same grille in another notation or start position."),
            QStringLiteral("Writes the grille of KEY in another notation. With --start K the key "
                           "is first turned K quarter turns in the turning direction, so that the "
                           "new key at start 0 works as the old one at start K. Digits count the "
                           "positions in the turning direction."),
            {},
            {},
            {required(option::key()), option::notation(), required(to_option()), option::start(),
             option::turn(), option::json()},
            run};
}

}  // namespace velmar::cli
