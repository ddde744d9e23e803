// decrypt: every whole block of a cryptogram through the grille of --key, in any
// convention. A key with mistakes is read as it stands, as the window reads it.

#include <QJsonObject>

#include "analysis/permutation.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"

namespace velmar::cli {

namespace {

int run(const CommandLine& line) {
    const analysis::Convention convention = convention_value(line);
    const KeyArgument key = key_argument(line, convention.turn);
    const std::u16string cryptogram = cryptogram_or_standard_input(line.text());
    if (key.text.empty()) throw Refused{empty_key()};
    if (cryptogram.empty()) throw Refused{empty_cryptogram()};

    const analysis::Grille& grille = readable_grille(key);
    check_whole_blocks(cryptogram.size(), static_cast<std::size_t>(grille.cell_count()),
                       "the cryptogram", "the key reads");
    // As the window does, a key with mistakes is read as it stands; say so.
    if (!key.diagnosis.valid()) print_error("warning: " + invalid_grille(key.diagnosis));

    const std::u16string text = analysis::decrypt(grille, convention, cryptogram);
    if (line.is_set(option::json()))
        return print_output(json_line({{QStringLiteral("size"), grille.size()},
                                       {QStringLiteral("key"), json_text(key.text)},
                                       {QStringLiteral("cryptogram"), json_text(cryptogram)},
                                       {QStringLiteral("text"), json_text(text)}}));
    return print_output(utf8_text(text) + '\n');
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
            {required(option::key()), option::notation(), option::turn(), option::start(),
             option::reverse(), option::json()},
            run};
}

}  // namespace velmar::cli
