// crib: every grille that turns a known plaintext into its cryptogram.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>

#include "analysis/candidate_boards.h"
#include "analysis/known_plaintext.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "text/white_space.h"

namespace velmar::cli {

namespace {

const Option& plaintext_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("plaintext"),
        QStringLiteral("The whole plaintext, padding included, as many blocks as the "
                       "cryptogram; spaces count as '_', as encrypt writes them."),
        QStringLiteral("TEXT"))};
    return option;
}

const Option& limit_option() {
    static const Option option{
        QCommandLineOption(QStringLiteral("limit"),
                           QStringLiteral("Lists at most this many keys, 1 to 100000 (default "
                                          "100)."),
                           QStringLiteral("M"), QStringLiteral("100")),
        whole_number_check(1, 100'000)};
    return option;
}

std::string convention_text(analysis::Turn turn, bool reverse) {
    return std::string(analysis::turn_name(turn)) + (reverse ? ", backwards" : ", forwards");
}

// When no grille fits: which other direction or reading would.
std::string other_conventions(std::u16string_view cryptogram, std::u16string_view plaintext, int n,
                              analysis::Turn turn, bool reverse) {
    std::string fitting;
    for (const analysis::Turn other_turn :
         {analysis::Turn::clockwise, analysis::Turn::counterclockwise})
        for (const bool other_reverse : {false, true}) {
            if (other_turn == turn && other_reverse == reverse) continue;
            const auto found = analysis::recover_grilles(cryptogram, plaintext, n, other_turn,
                                                         other_reverse, {1, 1});
            if (!found.grilles.empty())
                fitting +=
                    (fitting.empty() ? "" : "; ") + convention_text(other_turn, other_reverse);
        }
    if (fitting.empty()) return "; no other direction or reading fits either";
    return "; grilles fit " + fitting + " (see --turn and --reverse)";
}

int run(const CommandLine& line) {
    const analysis::Turn turn = turn_value(line);
    const bool reverse = line.is_set(option::reverse());
    const int limit = number_value(line, limit_option());
    std::optional<int> size;
    if (line.is_set(option::block_size())) size = number_value(line, option::block_size());

    std::u16string plaintext = line.value(plaintext_option()).toStdU16String();
    std::replace(plaintext.begin(), plaintext.end(), u' ', u'_');
    const std::u16string cryptogram =
        text::without_white_space(cryptogram_or_standard_input(line.text()));
    if (plaintext.empty()) throw Refused{"the plaintext is empty"};
    if (cryptogram.empty()) throw Refused{"the cryptogram is empty"};
    if (plaintext.size() != cryptogram.size())
        throw Refused{"the plaintext has " + std::to_string(plaintext.size()) +
                      " characters and the cryptogram " + std::to_string(cryptogram.size()) +
                      " (white space left out): give the whole plaintext, padding included"};
    const auto fit = analysis::whole_block_size(
        cryptogram.size(), size,
        "the texts have " + std::to_string(cryptogram.size()) + " characters");
    if (const auto* reason = std::get_if<std::string>(&fit)) throw Refused{*reason};
    const int n = std::get<int>(fit);

    const analysis::Recovery found = analysis::recover_grilles(
        cryptogram, plaintext, n, turn, reverse,
        {static_cast<std::size_t>(limit), analysis::RecoveryLimits{}.counted,
         analysis::RecoveryLimits{}.steps});
    if (found.grilles.empty()) {
        if (!found.complete)
            throw Refused{"the search for a grille of size " + std::to_string(n) +
                          " stopped at its limit before it could decide"};
        throw Refused{"no grille of size " + std::to_string(n) +
                      " turns the plaintext into the cryptogram (" +
                      convention_text(turn, reverse) + ")" +
                      other_conventions(cryptogram, plaintext, n, turn, reverse)};
    }

    if (line.is_set(option::json())) {
        QJsonArray keys;
        for (const analysis::Grille& grille : found.grilles)
            keys.append(json_text(*analysis::write_key(grille, analysis::Notation::bits)));
        return print_output(json_line(
            {{QStringLiteral("keys"), keys},
             {QStringLiteral("size"), n},
             {QStringLiteral("turn"), QString::fromUtf8(analysis::turn_name(turn).data())},
             {QStringLiteral("reverse"), reverse},
             {QStringLiteral("count"), QString::fromStdString(found.count)},
             {QStringLiteral("complete"), found.complete}}));
    }
    const bool one = found.complete && found.count == "1";
    std::string text = (found.complete ? "" : "at least ") + found.count +
                       (one ? " grille" : " grilles") + " of size " + std::to_string(n) +
                       (one ? " fits (" : " fit (") + convention_text(turn, reverse) + ")";
    if (!found.complete || std::to_string(found.grilles.size()) != found.count)
        text += "; the first " + std::to_string(found.grilles.size()) + " are listed (--limit)";
    text += ":\n";
    for (const analysis::Grille& grille : found.grilles)
        text += utf8_text(*analysis::write_key(grille, analysis::Notation::bits)) + '\n';
    return print_output(text);
}

}  // namespace

Command crib_command() {
    return {QStringLiteral("crib"),
            QStringLiteral("Prints the key of every grille that turns the plaintext into the "
                           "cryptogram."),
            QStringLiteral("Finds every grille that turns the plaintext into CRYPTOGRAM (or "
                           "standard input) in the given direction and reading, and lists their "
                           "keys in bits at start position 0. White space in the cryptogram "
                           "(spaces, tabs, line breaks, no-break spaces, U+2028 and U+2029) is "
                           "left out, so it may be typed in groups. Exit 0 when grilles fit, 1 "
                           "when none does."),
            QStringLiteral("CRYPTOGRAM"),
            QStringLiteral("The cryptogram (UTF-8); left out or -, standard input."),
            {required(plaintext_option()), option::turn(), option::reverse(), option::block_size(),
             limit_option(), option::json()},
            run};
}

}  // namespace velmar::cli
