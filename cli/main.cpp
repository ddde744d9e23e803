// velmar-grille-cli: the turning grille for terminals and scripts, without the
// window and without waits.

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/output.h"
#include "engine/version.h"
#include "text/utf8.h"

namespace {

using namespace velmar::cli;

// The arguments after a strict look at their bytes, instead of through
// QCoreApplication::arguments(), which would turn bytes that are not UTF-8 into U+FFFD
// without a word. Such an argument is parsed with U+FFFD, so that a wrong command line
// is still told first, and then refused.
struct Arguments {
    QStringList list;
    std::optional<std::string> refusal;
};

Arguments decoded_arguments(int argc, char** argv) {
    Arguments arguments{{QString::fromLocal8Bit(argv[0])}, std::nullopt};
    for (int i = 1; i < argc; ++i) {
        std::size_t bad_byte = 0;
        const auto text = velmar::text::decode_utf8(argv[i], bad_byte);
        if (!text && !arguments.refusal)
            arguments.refusal = "argument " + std::to_string(i) + " is not valid UTF-8 (byte " +
                                std::to_string(bad_byte + 1) + ")";
        arguments.list << (text ? QString::fromStdU16String(*text) : QString::fromUtf8(argv[i]));
    }
    return arguments;
}

// The print command draws text, and fonts need a QGuiApplication. It runs on the
// offscreen platform, so that no display is needed; the other commands stay
// with Qt Core. A text that happens to read "print" only costs the start-up.
// Qt's notice of a missing XDG_RUNTIME_DIR, common outside a desktop session,
// says nothing about the sheet; it is kept off standard error.
void quiet_runtime_notice(QtMsgType type, const QMessageLogContext& context,
                          const QString& message) {
    if (message.startsWith(QLatin1String("QStandardPaths: "))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

std::unique_ptr<QCoreApplication> make_application(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "print") == 0) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            qInstallMessageHandler(quiet_runtime_notice);
            return std::make_unique<QGuiApplication>(argc, argv);
        }
    return std::make_unique<QCoreApplication>(argc, argv);
}

// A command line the program does not take: the message, where to read how, and exit 2.
int usage_refused(const std::string& message) {
    print_error(message);
    std::fprintf(stderr, "Try '%s --help'.\n", program_name);
    return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
    const auto application = make_application(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(program_name));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(velmar::program_version));

    const Arguments arguments = decoded_arguments(argc, argv);
    try {
        const FoundCommand found = find_command(arguments.list);
        if (!found.command) return print_output(found.text);
        const CommandLine line(*found.command, arguments.list);
        if (arguments.refusal) throw Refused{*arguments.refusal};
        return found.command->run(line);
    } catch (const HelpShown& help) {
        return print_output(help.text);
    } catch (const UsageError& error) {
        return usage_refused(error.message.toStdString());
    } catch (const velmar::toolkit::UsageError& error) {
        return usage_refused(error.message);
    } catch (const Refused& refused) {
        print_error(refused.message);
        return exit_refused;
    }
}
