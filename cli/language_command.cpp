// language: the languages the solver reads. `language list` shows those built in and where
// their files are; `language build` makes a model of a language from the user's own text,
// for crack --language-file.

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "solver/alphabet.h"
#include "solver/scoring/language_builder.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/word_model.h"
#include "text/normalization.h"
#include "text/number_text.h"
#include "text/utf16.h"
#include "text/utf8.h"

namespace velmar::cli {

namespace {

// The rule for names belongs to the solver, and this check only puts its finding into a usage
// error. It runs during the parse, so a bad name is refused before run_build reads a text.
void check_name(const Option& option, const QString& value) {
    if (const auto problem = solver::model_name_problem(value.toStdString()))
        throw UsageError{QStringLiteral("--%1 '%2': %3.")
                             .arg(option.name(), value, QString::fromStdString(*problem))};
}

// Built at the first call and kept, so the command's option list and run_build read one and the
// same definition.
const Option& name_option() {
    static const Option option{
        QCommandLineOption(QStringLiteral("name"),
                           QStringLiteral("The language's name, as crack reports it: 1 to 32 "
                                          "ASCII letters, digits, '-' and '_', not the code of a "
                                          "built-in language."),
                           QStringLiteral("NAME")),
        check_name};
    return option;
}

// alphabet_from returns either the letters or the text of a problem, and the two cases end in
// different messages. A list it accepts must still hold 1 to max_letters letters.
void check_alphabet(const Option& option, const QString& value) {
    // Code points, not UTF-16 units, are passed on, so a letter outside the basic plane counts as
    // one and not as two surrogates.
    const auto letters = solver::alphabet_from(text::code_points(value.toStdU16String()));
    if (const auto* problem = std::get_if<std::string>(&letters))
        throw UsageError{
            QStringLiteral("--%1: %2.").arg(option.name(), QString::fromStdString(*problem))};
    // The problem case has thrown above, so this std::get finds the letters.
    const auto count = std::get<std::u32string>(letters).size();
    if (count == 0 || count > static_cast<std::size_t>(solver::max_letters))
        throw UsageError{QStringLiteral("--%1 takes 1 to %2 letters.")
                             .arg(option.name())
                             .arg(solver::max_letters)};
}

// The share in the help is filled in from rare_letter_share, so the text follows the constant when
// it changes.
const Option& alphabet_option() {
    static const Option option{
        QCommandLineOption(
            QStringLiteral("alphabet"),
            QStringLiteral("The letters of the language, in any case, in the order of the "
                           "model's letters (spaces and commas between them are left out): "
                           "each letter of the text that is none of them is read as the one it "
                           "is without its accents, or as no letter. Default: the letters the "
                           "text holds, accents dropped by Unicode's decomposition (\u00E9 as e, "
                           "\u00E4 as a, \u0439 as \u0438), each that makes at least one in "
                           "%1 of its letters.")
                .arg(QString::fromStdString(text::with_thousands(solver::rare_letter_share))),
            QStringLiteral("LETTERS")),
        check_alphabet};
    return option;
}

// The path is used last: run_build opens it after the texts are read and the model is built.
const Option& model_output_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("output"),
        QStringLiteral("The model file to write; an existing file is replaced only when the whole "
                       "model was written."),
        QStringLiteral("FILE"))};
    return option;
}

// Reads one text file, which must be UTF-8, as its code points in NFC; a byte-order mark at
// its start is no character of it.
std::u32string read_text(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        throw Refused{"cannot read '" + name.toStdString() +
                      "': " + file.errorString().toStdString()};
    // readAll returns whatever it got before a failure, so the error state is asked afterwards.
    // Without that, a half-read file would be counted as the whole text.
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Refused{"cannot read '" + name.toStdString() +
                      "': " + file.errorString().toStdString()};
    // Both views point into bytes and own nothing, so bytes must stay unchanged until the decoding
    // is done.
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const std::string_view unmarked = text::without_byte_order_mark(view);
    std::size_t bad_byte = 0;
    const auto decoded = text::decode_utf8(unmarked, bad_byte);
    // The decoder counts from 0 behind the byte-order mark, the message from 1 in the file itself.
    // With a 3-byte mark and bad_byte 4, the message says 4 + 1 + 3 = byte 8.
    if (!decoded)
        throw Refused{"'" + name.toStdString() + "' is not UTF-8 text (byte " +
                      std::to_string(bad_byte + 1 + (view.size() - unmarked.size())) + ")"};
    // In NFC a letter typed with a separate combining accent and its composed form become the same
    // code point where Unicode has one, so the two are not counted apart.
    return text::nfc(text::code_points(*decoded));
}

// Works in the order read, build, write, report. A failure in one of the first three steps throws
// Refused, so the summary stands for a model that is in its file.
int run_build(const CommandLine& line) {
    // Left empty without --alphabet, which tells build_model to find the letters in the text. The
    // std::get below relies on check_alphabet having refused a faulty list during the parse.
    std::optional<std::u32string> alphabet;
    if (line.is_set(alphabet_option()))
        alphabet = std::get<std::u32string>(solver::alphabet_from(
            text::code_points(line.value(alphabet_option()).toStdU16String())));
    // The texts are all read before the count starts, so an unreadable last file is refused
    // without a long wait. They are held in memory together.
    std::vector<std::u32string> texts;
    for (const QString& name : line.texts())
        texts.push_back(read_text(name));

    // A terminal sees how far the count has come; a script sees only the summary.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    // -1 is no percentage, so the first report is shown even at 0 %. It also tells afterwards
    // whether there is a progress line to clear.
    int shown = -1;
    const solver::BuildProgress progress = [&](std::size_t done, std::size_t total) {
        // Multiplying before dividing keeps the integer division useful: 1999 of 2000 gives 199900
        // / 2000 = 99, while 1999 / 2000 alone would give 0. A total of 0 counts as finished and
        // avoids a division by zero.
        const int percent = total == 0 ? 100 : static_cast<int>(100 * done / total);
        // Reports that leave the percentage as it was print nothing, so a long count does not
        // flood the terminal.
        if (!terminal || percent == shown) return;
        shown = percent;
        // The carriage return starts the line over in place, and the fixed width of the number
        // keeps the text behind it from shifting.
        std::fprintf(stderr, "\rcounting: %3d %% of %s characters", percent,
                     text::with_thousands(total).c_str());
        std::fflush(stderr);
    };
    const std::string name = line.value(name_option()).toStdString();
    auto built = solver::build_model(name, texts, alphabet, progress);
    // Erases the progress line before the outcome is looked at, so that neither an error message
    // nor the summary is written onto its remains.
    if (terminal && shown >= 0) std::fprintf(stderr, "\r\033[K");
    if (const auto* problem = std::get_if<std::string>(&built)) throw Refused{*problem};
    // A reference into built, not a copy; built has to live until the summary is printed.
    const solver::BuiltModel& model = std::get<solver::BuiltModel>(built);

    const QString output = line.value(model_output_option());
    // QSaveFile writes to a temporary file and puts it in place of the target at commit. If this
    // function throws before that, the temporary file is discarded and an existing model stays as
    // it was.
    QSaveFile file(output);
    // The conditions run from left to right and stop at the first failure, so commit is reached
    // only after a full write. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(model.bytes.data(), static_cast<qint64>(model.bytes.size())) !=
            static_cast<qint64>(model.bytes.size()) ||
        !file.commit())
        throw Refused{"cannot write '" + output.toStdString() +
                      "': " + file.errorString().toStdString()};
    // Printed after the commit. If standard output fails, the exit code reports that although the
    // model file is already in place.
    return print_output(
        name + ": " + std::to_string(model.letters.size()) + " letters (" +
        text::encode_utf8(std::u16string(model.letters.begin(), model.letters.end())) + "), " +
        text::with_thousands(model.letter_count) + " letters read, " +
        text::with_thousands(model.words) + " words; wrote " + output.toStdString() + " (" +
        text::with_thousands(model.bytes.size()) + " bytes)\n");
}

// Shows the paths as worked out from the program's own directory. This function opens none of the
// files, so a line in the list does not prove that they can be read.
int run_list(const CommandLine&) {
    const std::filesystem::path program_dir(QCoreApplication::applicationDirPath().toStdString());
    std::string list;
    for (const solver::Language language : solver::all_languages()) {
        std::string name(solver::language_name(language));
        // Pads the name to 11 bytes so that the paths line up. The maximum keeps resize from
        // cutting a longer name: 7 bytes gain 4 spaces, 13 bytes stay 13.
        name.resize(std::max<std::size_t>(name.size(), 11), ' ');
        // lexically_normal folds steps such as "bin/../share" into "share" by the text alone,
        // without following links or asking the disk.
        list += std::string(solver::language_code(language)) + "  " + name + "  " +
                solver::language_table_path(language, program_dir).lexically_normal().string() +
                "  " + solver::word_file_path(language, program_dir).lexically_normal().string() +
                '\n';
    }
    return print_output(list);
}

}  // namespace

// The name and the output are wrapped in required and the alphabet is not, which is why run_build
// asks is_set for the alphabet alone. The minimum in the help comes from least_model_letters.
Command language_build_command() {
    return {QStringLiteral("language build"),
            QStringLiteral("Builds a model of a language from your own text, for crack "
                           "--language-file."),
            QStringLiteral(
                "Counts the letters and words of TEXT_FILE (UTF-8 running text in any script; "
                "several files are read as one text) and writes a model of its language to "
                "--output: the letter n-grams crack weighs, with and without word gaps, and its "
                "words. The letters are those --alphabet gives, or those the text holds with "
                "their accents dropped. The text needs at least %1 letters (about 30 pages "
                "of prose); some megabytes give a better model. On a terminal a line shows how "
                "far the count has come. The model's name, its letters, the letters read, the "
                "words kept and the file's size are printed on one line.")
                .arg(QString::fromStdString(text::with_thousands(solver::least_model_letters))),
            QStringLiteral("TEXT_FILE"),
            QStringLiteral("A text of the language (UTF-8)."),
            {required(name_option()), alphabet_option(), required(model_output_option())},
            run_build,
            true};
}

// The three empty fields stand where language build has the name of its text argument, that
// argument's help and its options.
Command language_list_command() {
    return {QStringLiteral("language list"),
            QStringLiteral("Lists the languages built in and where their files are."),
            QStringLiteral("Lists the languages built in, one a line: the code for crack "
                           "--language, the name, the letter table and the word file."),
            {},
            {},
            {},
            run_list};
}

}  // namespace velmar::cli
