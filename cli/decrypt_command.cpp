// decrypt: every whole block of a cryptogram through the grille of --key, in any
// convention. A key with mistakes is read as it stands, as the window reads it.

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/decrypt.h"

namespace velmar::cli {

namespace {

int run(const CommandLine& line) {
    toolkit::DecryptRequest request;
    request.convention = convention_value(line);
    request.key = line.value(option::key()).toStdU16String();
    request.notation = forced_notation(line);
    request.side = given_number(line, option::key_side());
    request.centre = centre_value(line, option::centre());
    request.cryptogram = cryptogram_or_standard_input(line.text());

    const toolkit::Decryption decrypted = toolkit::decryption(request);
    // As the window does, a key with mistakes is read as it stands; say so.
    if (decrypted.warning) print_error("warning: " + *decrypted.warning);
    if (line.is_set(option::json())) return print_output(json_line(decryption_json(decrypted)));
    return print_output(utf8_text(decrypted.text) + '\n');
}

}  // namespace

Command decrypt_command() {
    return {QStringLiteral("decrypt"),
            QStringLiteral("Prints the decrypted text."),
            QStringLiteral("Decrypts CRYPTOGRAM, or standard input without one line break at its "
                           "end, through the grille of --key, block by block. Prints the "
                           "decrypted text: spaces show as '_', and the padding stays at its end. "
                           "Every character counts, line breaks and spaces included."),
            QStringLiteral("CRYPTOGRAM"),
            QStringLiteral("The cryptogram (UTF-8); left out or -, standard input."),
            {required(option::key()), option::notation(), option::key_side(), option::turn(),
             option::start(), option::reverse(), option::centre(), option::json()},
            run};
}

}  // namespace velmar::cli
