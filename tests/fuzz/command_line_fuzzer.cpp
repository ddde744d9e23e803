// Splits arbitrary bytes at NUL bytes into the arguments of a command line and takes them
// through the program's parse as main.cpp does: the arguments decoded from UTF-8, the command
// found among them, and that command's own parse, which checks the options it needs and
// every value given. Nothing of the commands' own work runs. A command line refused is a
// UsageError with a message; one accepted reads every shared option's value through its
// reader without a fault (a value read unchecked is a std::logic_error), and its key as the
// analysis reads it.
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/key_diagnosis.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/key_argument.h"
#include "cli/options.h"
#include "cli/output.h"
#include "tests/fuzz/invariant.h"
#include "text/utf8.h"

namespace {

using namespace velmar;
using namespace velmar::cli;

using fuzz::check;

// The help texts name the program, as the program's own application does.
void start_application() {
    static int argc = 1;
    static char name[] = "velmar-grille-cli";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(program_name));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.0.0"));
}

// The arguments as main.cpp decodes them: strictly, and an argument that is not UTF-8 with
// U+FFFD for its bad bytes. A strict decoding writes back to the bytes it read.
QStringList arguments_of(std::string_view bytes) {
    QStringList arguments{QString::fromLatin1(program_name)};
    for (std::size_t begin = 0; begin <= bytes.size();) {
        std::size_t end = bytes.find('\0', begin);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string argument(bytes.substr(begin, end - begin));
        std::size_t bad_byte = 0;
        const auto strict = text::decode_utf8(argument, bad_byte);
        if (strict) {
            const QString decoded = QString::fromStdU16String(*strict);
            check(decoded.toStdString() == argument, "a UTF-8 argument decodes to other text");
            arguments << decoded;
        } else {
            check(bad_byte < argument.size(), "a refused argument's bad byte is outside it");
            arguments << QString::fromUtf8(argument.data(),
                                           static_cast<qsizetype>(argument.size()));
        }
        begin = end + 1;
    }
    return arguments;
}

bool takes(const Command& command, const Option& option) {
    for (const CommandOption& taken : command.options)
        if (taken.option == &option) return true;
    return false;
}

// Every value that passed the parse reads through its reader, in its range.
void read_values(const Command& command, const CommandLine& line) {
    for (const auto& [option, smallest] :
         {std::pair{&option::size(), 2}, {&option::block_size(), 1}, {&option::crack_size(), 1}})
        if (takes(command, *option) && line.is_set(*option)) {
            const int n = number_value(line, *option);
            check(n >= smallest && n <= analysis::Grille::largest_size, "a size out of range");
        }
    for (const CommandOption& taken : command.options)
        if (taken.option->name() == QStringLiteral("seed")) (void)seed_value(line, *taken.option);
    if (takes(command, option::start())) {
        const int start = start_value(line);
        check(start >= 0 && start <= 3, "a start out of range");
    }
    const analysis::Turn turn =
        takes(command, option::turn()) ? turn_value(line) : analysis::Turn::clockwise;
    if (takes(command, option::notation())) (void)forced_notation(line);
    if (!takes(command, option::key()) || !line.is_set(option::key())) return;

    const KeyArgument key = key_argument(line, turn);
    const analysis::KeyDiagnosis alone = analysis::diagnose_key(
        line.value(option::key()).toStdU16String(),
        takes(command, option::notation()) ? forced_notation(line) : std::nullopt, turn);
    check(key.diagnosis.grille == alone.grille && key.diagnosis.notation == alone.notation,
          "the key argument reads otherwise than the analysis");
    try {
        const analysis::Grille& grille = valid_grille(key);
        check(key.diagnosis.valid() && grille == *key.diagnosis.grille, "a faulty key passed");
    } catch (const Refused& refused) {
        check(!refused.message.empty() && !key.diagnosis.valid(), "a valid key refused");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    start_application();
    const QStringList arguments =
        arguments_of(std::string_view(reinterpret_cast<const char*>(bytes), size));
    try {
        const FoundCommand found = find_command(arguments);
        if (!found.command) {
            check(!found.text.empty(), "neither a command nor a text to print");
            return 0;
        }
        const CommandLine line(*found.command, arguments);
        for (const CommandOption& taken : found.command->options)
            check(!taken.required || line.is_set(*taken.option), "a needed option missing");
        read_values(*found.command, line);
    } catch (const HelpShown& help) {
        check(!help.text.empty(), "an empty help page");
    } catch (const UsageError& error) {
        check(!error.message.isEmpty(), "a usage error without a message");
    }
    return 0;
}
