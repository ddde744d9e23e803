#include "toolkit/crib.h"

#include <algorithm>

#include "analysis/candidate_boards.h"
#include "analysis/key_notation.h"
#include "text/white_space.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

std::string convention_text(analysis::Turn turn, bool reverse) {
    return std::string(analysis::turn_name(turn)) + (reverse ? ", backwards" : ", forwards");
}

namespace {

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

}  // namespace

CribResult crib_grilles(const CribRequest& request) {
    std::u16string plaintext = request.plaintext;
    std::replace(plaintext.begin(), plaintext.end(), u' ', u'_');
    const std::u16string cryptogram = text::without_white_space(request.cryptogram);
    if (plaintext.empty()) throw Refused{"the plaintext is empty"};
    if (cryptogram.empty()) throw Refused{"the cryptogram is empty"};
    if (plaintext.size() != cryptogram.size())
        throw Refused{"the plaintext has " + std::to_string(plaintext.size()) +
                      " characters and the cryptogram " + std::to_string(cryptogram.size()) +
                      " (white space left out): give the whole plaintext, padding included"};
    const auto fit = analysis::whole_block_side(
        cryptogram.size(), request.size ? std::optional<int>(2 * *request.size) : std::nullopt,
        "the texts have " + std::to_string(cryptogram.size()) + " characters");
    if (const auto* reason = std::get_if<std::string>(&fit)) throw Refused{*reason};
    if (std::get<int>(fit) % 2 != 0)
        throw Refused{"the texts fill a board of " + analysis::side_name(std::get<int>(fit)) +
                      ", and the known plaintext is matched on boards of even side only"};
    const int n = std::get<int>(fit) / 2;

    CribResult result{analysis::recover_grilles(
                          cryptogram, plaintext, n, request.turn, request.reverse,
                          {static_cast<std::size_t>(request.limit),
                           analysis::RecoveryLimits{}.counted, analysis::RecoveryLimits{}.steps}),
                      n, request.turn, request.reverse};
    if (result.found.grilles.empty()) {
        if (!result.found.complete)
            throw Refused{"the search for a grille of size " + std::to_string(n) +
                          " stopped at its limit before it could decide"};
        throw Refused{"no grille of size " + std::to_string(n) +
                      " turns the plaintext into the cryptogram (" +
                      convention_text(request.turn, request.reverse) + ")" +
                      other_conventions(cryptogram, plaintext, n, request.turn, request.reverse)};
    }
    return result;
}

Json crib_json(const CribResult& result) {
    Json keys = Json::array();
    for (const analysis::Grille& grille : result.found.grilles)
        keys.push(*analysis::write_key(grille, analysis::Notation::bits));
    return Json::object({{"keys", std::move(keys)},
                         {"size", result.size},
                         {"turn", std::string(analysis::turn_name(result.turn))},
                         {"reverse", result.reverse},
                         {"count", result.found.count},
                         {"complete", result.found.complete}});
}

Json crib(const CribRequest& request) {
    return crib_json(crib_grilles(request));
}

}  // namespace velmar::toolkit
