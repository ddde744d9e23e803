// velmar-grille-cli: the engine's Encrypt and Decrypt commands for terminals
// and scripts, without the window and without waits.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <string>
#include <variant>

#include "command_line.h"
#include "output.h"
#include "runs.h"
#include "standard_input.h"
#include "utf8.h"

namespace {

using namespace velmar::cli;

constexpr int exit_refused = 1;
constexpr int exit_usage = 2;

const char* const program_name = "velmar-grille-cli";

void print_error(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", program_name, message.c_str());
}

int print_output(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        print_error("cannot write to standard output");
        return exit_refused;
    }
    return 0;
}

// The arguments decoded strictly, instead of through QCoreApplication::arguments(),
// which would turn bytes that are not UTF-8 into U+FFFD without a word.
std::optional<QStringList> decoded_arguments(int argc, char** argv) {
    QStringList arguments{QString::fromLocal8Bit(argv[0])};
    for (int i = 1; i < argc; ++i) {
        std::size_t bad_byte = 0;
        const auto text = decode_utf8(argv[i], bad_byte);
        if (!text) {
            print_error("argument " + std::to_string(i) + " is not valid UTF-8 (byte " +
                        std::to_string(bad_byte + 1) + ")");
            return std::nullopt;
        }
        arguments << QString::fromStdU16String(*text);
    }
    return arguments;
}

std::optional<std::u16string> text_from_standard_input() {
    const std::string bytes = read_standard_input();
    std::size_t bad_byte = 0;
    auto text = decode_utf8(without_trailing_line_break(bytes), bad_byte);
    if (!text)
        print_error("standard input is not valid UTF-8 (byte " + std::to_string(bad_byte + 1) +
                    ")");
    return text;
}

template <typename Result>
int report(const std::variant<Result, Refusal>& outcome, bool json) {
    if (const auto* refusal = std::get_if<Refusal>(&outcome)) {
        print_error(one_line(*refusal));
        return exit_refused;
    }
    const Result& result = std::get<Result>(outcome);
    return print_output(json ? json_output(result) : plain_output(result));
}

int run(const Request& request) {
    std::optional<std::u16string> text = request.text;
    if (!text) text = text_from_standard_input();
    if (!text) return exit_refused;
    if (request.command == Command::encrypt)
        return report(encrypt(*text, request.size, request.seed), request.json);
    return report(decrypt(request.key, *text), request.json);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(program_name));
    QCoreApplication::setApplicationVersion(QStringLiteral(VELMAR_VERSION));

    const auto arguments = decoded_arguments(argc, argv);
    if (!arguments) return exit_refused;

    const ParsedCommandLine parsed = parse_command_line(*arguments);
    switch (parsed.outcome) {
        case ParsedCommandLine::Outcome::help:
            return print_output(parsed.message.toStdString());
        case ParsedCommandLine::Outcome::version:
            return print_output(program_name + (' ' + parsed.message.toStdString()) + '\n');
        case ParsedCommandLine::Outcome::usage_error:
            print_error(parsed.message.toStdString());
            std::fprintf(stderr, "Try '%s --help'.\n", program_name);
            return exit_usage;
        case ParsedCommandLine::Outcome::run:
            break;
    }
    return run(parsed.request);
}
