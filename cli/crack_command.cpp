// crack: the grille of a cryptogram found without its key, from the language alone.

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <thread>

#include "command.h"
#include "crack.h"
#include "crack_status.h"
#include "options.h"
#include "output.h"

namespace velmar::cli {

namespace {

const QCommandLineOption& language_option() {
    static const QCommandLineOption option(
        QStringLiteral("language"),
        QStringLiteral("The language of the text: en (default), de or ru."),
        QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    return option;
}

const QCommandLineOption& auto_option() {
    static const QCommandLineOption option(
        QStringLiteral("auto"),
        QStringLiteral("Tries both turning directions and both readings, and reports the one "
                       "found."));
    return option;
}

const QCommandLineOption& crack_size_option() {
    static const QCommandLineOption option(
        QStringLiteral("size"),
        QStringLiteral("Grille size N, 1 to 15 (default: the largest whose blocks of 4N\u00B2 "
                       "characters the cryptogram fills exactly)."),
        QStringLiteral("N"));
    return option;
}

const QCommandLineOption& threads_option() {
    static const QCommandLineOption option(
        QStringLiteral("threads"),
        QStringLiteral("Search threads, 1 to 256 (default: one per core)."), QStringLiteral("T"));
    return option;
}

const QCommandLineOption& time_limit_option() {
    static const QCommandLineOption option(
        QStringLiteral("time-limit"),
        QStringLiteral("Stops after this many seconds with the best grille so far (default: "
                       "none; the search stops when several restarts agree)."),
        QStringLiteral("SECONDS"));
    return option;
}

const QCommandLineOption& crack_seed_option() {
    static const QCommandLineOption option(
        QStringLiteral("seed"),
        QStringLiteral("Makes the search reproducible for a given thread count (0 to "
                       "18446744073709551615; default 0)."),
        QStringLiteral("SEED"));
    return option;
}

const QCommandLineOption& crib_option() {
    static const QCommandLineOption option(
        QStringLiteral("crib"),
        QStringLiteral("A word the text is known to hold, at a place not known; may be given "
                       "more than once."),
        QStringLiteral("WORD"));
    return option;
}

solver::Language language_value(const CommandLine& line) {
    const QString text = line.value(language_option());
    const auto language = solver::language_from_code(text.toStdString());
    if (!language)
        throw UsageError{QStringLiteral("--language takes en, de or ru, not '%1'.").arg(text)};
    return *language;
}

double time_limit_value(const CommandLine& line) {
    if (!line.is_set(time_limit_option())) return 0;
    const QString text = line.value(time_limit_option());
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !(seconds > 0) || seconds > 1e7)
        throw UsageError{
            QStringLiteral("--time-limit takes a number of seconds above 0, not '%1'.").arg(text)};
    return seconds;
}

QString turn_text(analysis::Turn turn) {
    return QString::fromUtf8(analysis::turn_name(turn).data());
}

int run(const Command& command, const QStringList& arguments) {
    const CommandLine line(
        command,
        QStringLiteral("Finds the grille of CRYPTOGRAM (or standard input) without its key, by "
                       "the letter statistics of the language, and prints the key (bits, start "
                       "position 0) on the first line and the text on the second. White space "
                       "in the cryptogram (spaces, tabs, line breaks, no-break spaces, U+2028 "
                       "and U+2029) is left out. A text shorter than the board may end "
                       "in the window's padding: the search finds where it begins. Up to size "
                       "3 every key is tried. On a terminal a status line shows the search; "
                       "Ctrl+C prints the best grille so far and exits with 130."),
        QStringLiteral("CRYPTOGRAM"), QStringLiteral("The cryptogram (UTF-8)."), arguments);
    solver::CrackRequest request;
    request.language = language_value(line);
    request.convention = {turn_value(line), 0, line.is_set(option::reverse())};
    request.automatic = line.is_set(auto_option());
    if (line.is_set(crack_size_option()))
        request.size = size_value(line, crack_size_option(), 1, 15);
    request.threads = line.is_set(threads_option())
                          ? size_value(line, threads_option(), 1, 256)
                          : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    request.time_limit_seconds = time_limit_value(line);
    if (line.is_set(crack_seed_option())) {
        const auto seed = whole_number<std::uint64_t>(line.value(crack_seed_option()));
        if (!seed)
            throw UsageError{QStringLiteral("--seed takes a whole number from 0 to "
                                            "18446744073709551615, not '%1'.")
                                 .arg(line.value(crack_seed_option()))};
        request.seed = *seed;
    }
    for (const QString& crib : line.values(crib_option()))
        request.cribs.push_back(crib.toStdU16String());
    request.cryptogram = text_or_standard_input(line.text());

    const InterruptGuard interrupt;
    auto prepared = solver::CrackJob::prepare(
        request, std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
    if (auto* message = std::get_if<std::string>(&prepared)) throw Refused{*message};
    const solver::CrackJob& job = std::get<solver::CrackJob>(prepared);
    const solver::CrackReport report = run_with_status(job, interrupt);
    const int code = interrupt.interrupted() ? 130 : 0;
    if (report.key.empty()) {
        print_error("stopped before any grille was scored");
        return code == 0 ? exit_refused : code;
    }

    if (line.is_set(option::json())) {
        QJsonObject object{{QStringLiteral("key"), QString::fromStdString(report.key)},
                           {QStringLiteral("text"), json_text(report.text)},
                           {QStringLiteral("size"), report.size},
                           {QStringLiteral("turn"), turn_text(report.convention.turn)},
                           {QStringLiteral("reverse"), report.convention.reverse},
                           {QStringLiteral("score"), report.score},
                           {QStringLiteral("seconds"), report.seconds},
                           {QStringLiteral("restarts"), static_cast<double>(report.restarts)},
                           {QStringLiteral("text_length"), report.text_length}};
        if (report.size <= velmar::solver::largest_exhaustive_size) {
            QJsonArray candidates;
            for (const auto& c : report.candidates)
                candidates.append(
                    QJsonObject{{QStringLiteral("key"), QString::fromStdString(c.key)},
                                {QStringLiteral("text"), json_text(c.text)},
                                {QStringLiteral("score"), c.score}});
            object.insert(QStringLiteral("candidates"), candidates);
        }
        const int printed = print_output(json_line(object));
        return code != 0 ? code : printed;
    }
    const int printed = print_output(report.key + '\n' + utf8_text(report.text) + '\n');
    return code != 0 ? code : printed;
}

}  // namespace

Command crack_command() {
    return {
        QStringLiteral("crack"),
        QStringLiteral("crack [--language en|de|ru] [--turn DIRECTION] [--reverse] [--auto] "
                       "[--size N] [--threads T] [--time-limit SECONDS] [--seed SEED] "
                       "[--crib WORD]... [--json] [CRYPTOGRAM]"),
        QStringLiteral("Finds the key of a cryptogram from the language of its text alone."),
        {language_option(), option::turn(), option::reverse(), auto_option(), crack_size_option(),
         threads_option(), time_limit_option(), crack_seed_option(), crib_option(), option::json()},
        run};
}

}  // namespace velmar::cli
