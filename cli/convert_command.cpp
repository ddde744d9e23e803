// convert: a key in another notation, or turned to another start position.

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/convert.h"

namespace velmar::cli {

namespace {

// This notation is the one written. It is separate from --notation, which concerns the key being
// read, and it is marked as required in convert_command.
const Option& to_option() {
    static const Option option{
        QCommandLineOption(QStringLiteral("to"),
                           QStringLiteral("The notation to write: bits, numbers or digits."),
                           QStringLiteral("NOTATION")),
        notation_check()};
    return option;
}

// conversion does the work on the filled request; this function only gathers the values and
// prints. CommandLine has already checked the presence of --key and --to, so they are read here
// without a test.
int run(const CommandLine& line) {
    toolkit::ConvertRequest request;
    request.to = notation_value(line, to_option());
    request.turn = turn_value(line);
    request.start = start_value(line);
    request.key = line.value(option::key()).toStdU16String();
    request.notation = forced_notation(line);
    request.side = given_number(line, option::key_side());
    request.centre = centre_value(line, option::centre());

    const toolkit::Conversion converted = toolkit::conversion(request);
    // The result of print_output is the exit code in both forms, so a failed write is reported to
    // the caller.
    if (line.is_set(option::json())) return print_output(json_line(conversion_json(converted)));
    return print_output(utf8_text(converted.key) + '\n');
}

}  // namespace

// The empty text name means that the key comes from --key alone; a text after the command is
// refused as one argument too many.
Command convert_command() {
    return {QStringLiteral("convert"),
            QStringLiteral("Prints the same grille in another notation or start position."),
            QStringLiteral("Writes the grille of KEY in another notation. With --start K the key "
                           "is first turned K quarter turns in the turning direction, so that the "
                           "new key at start 0 works as the old one at start K. Digits count the "
                           "positions in the turning direction."),
            {},
            {},
            {required(option::key()), option::notation(), option::key_side(), required(to_option()),
             option::start(), option::turn(), option::centre(), option::json()},
            run};
}

}  // namespace velmar::cli
