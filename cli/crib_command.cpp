// crib: every grille that turns a known plaintext into its cryptogram.

#include "analysis/candidate_boards.h"
#include "analysis/key_notation.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/board_options.h"
#include "toolkit/crib.h"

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

int run(const CommandLine& line) {
    toolkit::CribRequest request;
    request.turn = turn_value(line);
    request.reverse = line.is_set(option::reverse());
    request.limit = number_value(line, limit_option());
    if (line.is_set(option::block_size())) request.size = number_value(line, option::block_size());
    request.side = given_number(line, option::block_side());
    toolkit::side_of_options(request.size, request.side);  // --size and --side must agree
    request.centre = centre_value(line, option::centre());
    request.plaintext = line.value(plaintext_option()).toStdU16String();
    request.cryptogram = cryptogram_or_standard_input(line.text());

    const toolkit::CribResult result = toolkit::crib_grilles(request);
    if (line.is_set(option::json())) return print_output(json_line(crib_json(result)));
    const analysis::Recovery& found = result.found;
    const bool one = found.complete && found.count == "1";
    const auto common = toolkit::common_centre(result);
    const std::string centre = toolkit::centre_text(result, common);
    std::string text = (found.complete ? "" : "at least ") + found.count +
                       (one ? " grille" : " grilles") + " of " + analysis::board_name(result.side) +
                       (one ? " fits (" : " fit (") +
                       toolkit::convention_text(result.turn, result.reverse) +
                       (centre.empty() ? "" : ", " + centre) + ")";
    if (!found.complete || std::to_string(found.grilles.size()) != found.count)
        text += "; the first " + std::to_string(found.grilles.size()) + " are listed (--limit)";
    text += ":\n";
    // Each key with its rule when the grilles listed differ in it.
    const bool each_rule = result.centre_cut && !common;
    for (std::size_t k = 0; k < found.grilles.size(); ++k)
        text += utf8_text(*analysis::write_key(found.grilles[k], analysis::Notation::bits)) +
                (each_rule
                     ? " (centre read " + std::string(analysis::centre_name(found.centres[k])) + ")"
                     : "") +
                '\n';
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
                           "left out, so it may be typed in groups. The texts' lengths tell the "
                           "board: as many characters each, whole blocks of S\u00B2 (on an odd "
                           "side the centre cut out, read in the position --centre names, or "
                           "both searched and each key listed with its own); a plaintext of "
                           "S\u00B2 - 1 characters a block beside a cryptogram of S\u00B2, an "
                           "odd side whose centre is not cut out (its null is not compared). "
                           "Exit 0 when grilles fit, 1 when none does."),
            QStringLiteral("CRYPTOGRAM"),
            QStringLiteral("The cryptogram (UTF-8); left out or -, standard input."),
            {required(plaintext_option()), option::turn(), option::reverse(), option::block_size(),
             option::block_side(), option::centre(), limit_option(), option::json()},
            run};
}

}  // namespace velmar::cli
