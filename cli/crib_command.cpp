// crib: every grille that turns a known plaintext into its cryptogram.

#include "analysis/key_notation.h"
#include "cli/command.h"
#include "cli/command_line.h"
#include "cli/options.h"
#include "cli/output.h"
#include "toolkit/board_options.h"
#include "toolkit/crib.h"

namespace velmar::cli {

namespace {

// Finds the grilles that turn a known plaintext into a given cryptogram and prints their keys, as
// JSON or as a summary sentence followed by one key per line. crib_command ties the options to
// run, which fills a request, hands it to toolkit::crib_grilles and words the answer. The options
// are settled before the cryptogram is fetched, as that may mean reading standard input. Options
// defined here are built once, on first use, so the command's list and run's lookups share one
// object.
const Option& plaintext_option() {
    static const Option option{QCommandLineOption(
        QStringLiteral("plaintext"),
        QStringLiteral("The whole plaintext, padding included, as many blocks as the "
                       "cryptogram; spaces count as '_', as encrypt writes them."),
        QStringLiteral("TEXT"))};
    return option;
}

// The default is text, read through number_value like a typed number, so it has to stay within the
// 1 to 100000 that the check accepts.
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
    // Copied only when typed; otherwise the size the request was constructed with stays.
    if (line.is_set(option::block_size())) request.size = number_value(line, option::block_size());
    request.side = given_number(line, option::block_side());
    toolkit::side_of_options(request.size, request.side);  // --size and --side must agree
    request.centre = centre_value(line, option::centre());
    request.plaintext = line.value(plaintext_option()).toStdU16String();
    request.cryptogram = cryptogram_or_standard_input(line.text());

    const toolkit::CribResult result = toolkit::crib_grilles(request);
    if (line.is_set(option::json())) return print_output(json_line(crib_json(result)));
    const analysis::Recovery& found = result.found;
    // The count is decimal text, so it is compared as text. A complete "1" gives "1 grille ...
    // fits"; an incomplete "1" gives "at least 1 grilles ... fit", since more may exist.
    const bool one = found.complete && found.count == "1";
    std::string text = (found.complete ? "" : "at least ") + found.count +
                       (one ? " grille" : " grilles") + " of size " + std::to_string(result.size) +
                       (one ? " fits (" : " fit (") +
                       toolkit::convention_text(result.turn, result.reverse) + ")";
    // With a count of "250" and 100 grilles held, this adds "; the first 100 are listed
    // (--limit)". An incomplete search adds it whatever the numbers.
    if (!found.complete || std::to_string(found.grilles.size()) != found.count)
        text += "; the first " + std::to_string(found.grilles.size()) + " are listed (--limit)";
    text += ":\n";
    for (const analysis::Grille& grille : found.grilles)
        text += utf8_text(*analysis::write_key(grille, analysis::Notation::bits)) + '\n';
    return print_output(text);
}

}  // namespace

// The plaintext is marked required because run reads its value without asking whether it was set.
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
             option::block_side(), option::centre(), limit_option(), option::json()},
            run};
}

}  // namespace velmar::cli
