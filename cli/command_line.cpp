#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <charconv>
#include <limits>

namespace velmar::cli {

namespace {

const QString caution = QStringLiteral(
    "A turning grille is a classical cipher, an exercise and a puzzle: it is not protection for "
    "real secrets. A grille made with --seed is not secret at all: the same seed makes the same "
    "grille and padding for anyone who runs it.");

const QString general_description =
    QStringLiteral(
        "Hides a short text with a turning grille, or reads it back.\n"
        "\n"
        "Commands:\n"
        "  encrypt [--size N] [--seed SEED] [--json] [TEXT]\n"
        "      Prints the key on the first line and the cryptogram on the second.\n"
        "  decrypt --key KEY [--json] [CRYPTOGRAM]\n"
        "      Prints the decrypted text.\n"
        "\n"
        "Without TEXT or CRYPTOGRAM the text is read from standard input, without one line break "
        "at its end. Texts are UTF-8; put -- before a text that begins with '-'. Run '%1 COMMAND "
        "--help' for the options of a command.\n"
        "\n") +
    caution;

const QCommandLineOption size_option(QStringLiteral("size"),
                                     QStringLiteral("Grille size N, 2 to 15 (default 5): the board "
                                                    "has 2N x 2N cells and holds 4N\u00B2 "
                                                    "characters."),
                                     QStringLiteral("N"), QStringLiteral("5"));
const QCommandLineOption seed_option(
    QStringLiteral("seed"),
    QStringLiteral("Makes the grille and the padding reproducible (0 to 18446744073709551615). "
                   "A seeded grille is not secret."),
    QStringLiteral("SEED"));
const QCommandLineOption key_option(QStringLiteral("key"),
                                    QStringLiteral("The key: 4N\u00B2 characters, '1' for a hole."),
                                    QStringLiteral("KEY"));
const QCommandLineOption json_option(
    QStringLiteral("json"),
    QStringLiteral("Prints one JSON object: size, key, cryptogram, and prepared_text (encrypt) or "
                   "text (decrypt)."));

enum class Stage { find_command, encrypt, decrypt };

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    explicit Parser(Stage stage)
        : help(parser.addHelpOption()), version(parser.addVersionOption()) {
        const QString program = QCoreApplication::applicationName();
        switch (stage) {
            case Stage::find_command:
                // Every option, so that their values are not taken for the command.
                parser.setApplicationDescription(general_description.arg(program));
                parser.addOptions({size_option, seed_option, key_option, json_option});
                parser.addPositionalArgument(QStringLiteral("command"),
                                             QStringLiteral("encrypt or decrypt."));
                break;
            case Stage::encrypt:
                parser.setApplicationDescription(
                    QStringLiteral("Encrypts TEXT, or standard input without one line break at "
                                   "its end, with a new turning grille. Prints the key on the "
                                   "first line and the cryptogram on the second.\n\n") +
                    caution);
                parser.addOptions({size_option, seed_option, json_option});
                parser.addPositionalArgument(QStringLiteral("encrypt"),
                                             QStringLiteral("The command."));
                parser.addPositionalArgument(QStringLiteral("TEXT"),
                                             QStringLiteral("The source text (UTF-8)."),
                                             QStringLiteral("[TEXT]"));
                break;
            case Stage::decrypt:
                parser.setApplicationDescription(
                    QStringLiteral(
                        "Decrypts CRYPTOGRAM, or standard input without one line break "
                        "at its end, through the grille of KEY. Prints the decrypted "
                        "text: spaces show as '_', and the padding stays at its end.\n\n") +
                    caution);
                parser.addOptions({key_option, json_option});
                parser.addPositionalArgument(QStringLiteral("decrypt"),
                                             QStringLiteral("The command."));
                parser.addPositionalArgument(QStringLiteral("CRYPTOGRAM"),
                                             QStringLiteral("The cryptogram (UTF-8)."),
                                             QStringLiteral("[CRYPTOGRAM]"));
                break;
        }
    }
};

ParsedCommandLine usage_error(const QString& message) {
    return {ParsedCommandLine::Outcome::usage_error, {}, message};
}

// A whole decimal number, digits only: no sign, no spaces, no other base.
template <typename Number>
std::optional<Number> whole_number(const QString& text) {
    const std::string digits = text.toStdString();
    Number value{};
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

}  // namespace

ParsedCommandLine parse_command_line(const QStringList& arguments) {
    using Outcome = ParsedCommandLine::Outcome;
    Parser first(Stage::find_command);
    if (!first.parser.parse(arguments)) return usage_error(first.parser.errorText());
    const QStringList found = first.parser.positionalArguments();
    if (found.isEmpty()) {
        if (first.parser.isSet(first.help)) return {Outcome::help, {}, first.parser.helpText()};
        if (first.parser.isSet(first.version))
            return {Outcome::version, {}, QCoreApplication::applicationVersion()};
        return usage_error(QStringLiteral("Missing command: encrypt or decrypt."));
    }

    Request request;
    Stage stage = Stage::encrypt;
    if (found.front() == QLatin1String("encrypt")) {
        request.command = Command::encrypt;
    } else if (found.front() == QLatin1String("decrypt")) {
        request.command = Command::decrypt;
        stage = Stage::decrypt;
    } else {
        return usage_error(
            QStringLiteral("Unknown command '%1': encrypt or decrypt.").arg(found.front()));
    }

    Parser second(stage);
    QCommandLineParser& parser = second.parser;
    if (!parser.parse(arguments)) return usage_error(parser.errorText());
    if (parser.isSet(second.help)) return {Outcome::help, {}, parser.helpText()};
    if (parser.isSet(second.version))
        return {Outcome::version, {}, QCoreApplication::applicationVersion()};

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 2)
        return usage_error(QStringLiteral("Too many arguments: '%1' takes one text at most; quote "
                                          "a text with spaces.")
                               .arg(found.front()));
    if (positional.size() == 2) request.text = positional[1].toStdU16String();
    request.json = parser.isSet(json_option);

    if (request.command == Command::encrypt) {
        const auto size = whole_number<int>(parser.value(size_option));
        if (!size || *size < 2 || *size > 15)
            return usage_error(QStringLiteral("--size takes a whole number from 2 to 15, not '%1'.")
                                   .arg(parser.value(size_option)));
        request.size = *size;
        if (parser.isSet(seed_option)) {
            request.seed = whole_number<std::uint64_t>(parser.value(seed_option));
            if (!request.seed)
                return usage_error(
                    QStringLiteral("--seed takes a whole number from 0 to %1, not '%2'.")
                        .arg(QString::number(std::numeric_limits<std::uint64_t>::max()),
                             parser.value(seed_option)));
        }
    } else {
        if (!parser.isSet(key_option)) return usage_error(QStringLiteral("Missing --key KEY."));
        request.key = parser.value(key_option).toStdU16String();
    }
    return {Outcome::run, std::move(request), {}};
}

}  // namespace velmar::cli
