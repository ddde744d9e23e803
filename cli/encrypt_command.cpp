// encrypt: a text through a new random grille, or through the grille of --key,
// in any convention and as many blocks as the text needs.

#include <QJsonObject>
#include <memory>

#include "analysis/classical_text.h"
#include "analysis/filler.h"
#include "analysis/permutation.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "engine/random_source.h"

namespace velmar::cli {

namespace {

const Option& letters_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("letters"),
        QStringLiteral("Writes the text as a classical cryptogram does: capital letters only, "
                       "accents folded ('\u00C9' as E, '\u00DF' as SS), spaces, digits and "
                       "punctuation left out."))};
    return option;
}

const Option& padding_option() {
    static const Option option = [] {
        const auto name = [](analysis::Filler filler) {
            return QString::fromUtf8(analysis::filler_name(filler).data());
        };
        const QStringList choices{name(analysis::Filler::nulls), name(analysis::Filler::x),
                                  name(analysis::Filler::window)};
        return Option{
            QCommandLineOption(
                QStringLiteral("padding"),
                QStringLiteral(
                    "What fills the last block: nulls (random capitals of the text's alphabet, "
                    "Latin A-Z, Cyrillic \u0410-\u042F or Greek \u0391-\u03A9, by most of its "
                    "letters), x (X repeated, Cyrillic \u0425 or Greek \u03A7) or window "
                    "(default: the window's letters and digits)."),
                QStringLiteral("FILLER"), name(analysis::Filler::window)),
            choice_check(choices)};
    }();
    return option;
}

analysis::Filler filler_value(const CommandLine& line) {
    return checked(analysis::filler_from_name(line.value(padding_option()).toStdString()),
                   padding_option());
}

int run(const CommandLine& line) {
    if (line.is_set(option::notation()) && !line.is_set(option::key()))
        throw UsageError{QStringLiteral("--notation reads the key of --key, which is missing.")};
    const analysis::Convention convention = convention_value(line);
    const auto seed = seed_value(line, option::seed());
    const auto random =
        seed ? std::make_unique<Mt19937Random>(*seed) : std::make_unique<Mt19937Random>();

    std::optional<analysis::Grille> grille;
    if (line.is_set(option::key())) {
        const KeyArgument key = key_argument(line, convention.turn);
        // The key's size is known before its faults: a wrong --size is told first.
        if (line.is_set(option::size()) && key.diagnosis.size &&
            *key.diagnosis.size != number_value(line, option::size()))
            throw UsageError{
                QStringLiteral("--size %1 does not match the key, which is of size %2.")
                    .arg(line.value(option::size()))
                    .arg(*key.diagnosis.size)};
        if (!key.diagnosis.well_formed()) throw Refused{unreadable_key(key.diagnosis)};
        if (!key.diagnosis.valid()) throw Refused{invalid_grille(key.diagnosis)};
        grille = key.diagnosis.grille;
    } else {
        // Drawn as the window draws it, so that a seed gives the window's grille.
        grille = analysis::random_grille(number_value(line, option::size()), *random);
    }

    const std::u16string source = text_or_standard_input(line.text());
    check_source_text(source);

    const std::u16string text =
        line.is_set(letters_option()) ? analysis::classical_letters(source) : source;
    if (text.empty())
        throw Refused{
            "--letters leaves nothing of the text: it holds no Latin, Cyrillic or Greek letter"};

    const std::u16string prepared = analysis::padded_text(
        text, grille->size(), *random, analysis::filler_alphabet(filler_value(line), text));
    const std::u16string cryptogram = analysis::encrypt(*grille, convention, prepared);
    const std::u16string key = *analysis::write_key(*grille, analysis::Notation::bits);
    if (line.is_set(option::json()))
        return print_output(json_line({{QStringLiteral("size"), grille->size()},
                                       {QStringLiteral("key"), json_text(key)},
                                       {QStringLiteral("cryptogram"), json_text(cryptogram)},
                                       {QStringLiteral("prepared_text"), json_text(prepared)}}));
    return print_output(utf8_text(key) + '\n' + utf8_text(cryptogram) + '\n');
}

}  // namespace

Command encrypt_command() {
    return {QStringLiteral("encrypt"),
            QStringLiteral("Prints the key on the first line and the cryptogram on the second."),
            QStringLiteral(
                "Encrypts TEXT, or standard input without one line break at its end, with a new "
                "turning grille, or with the grille of --key. Prints the key on the first line "
                "and the cryptogram on the second. Every space becomes '_', or with --letters "
                "only the letters are kept, in capitals; the text is filled up with the padding "
                "of --padding to a whole number of blocks of 4N\u00B2 characters, each written "
                "through the same grille."),
            QStringLiteral("TEXT"),
            QStringLiteral("The source text (UTF-8)."),
            {option::size(), option::key(), option::notation(), option::turn(), option::start(),
             option::reverse(), letters_option(), padding_option(), option::seed(), option::json()},
            run};
}

}  // namespace velmar::cli
