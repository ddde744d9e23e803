/*
 * Finds the grilles that turn a known plaintext into a given cryptogram and, when none does, puts
 * into the refusal what would fit. crib_grilles prepares both texts, has board_of_texts derive the
 * side and the state of the centre from their lengths, and searches in the direction and reading
 * asked. The board goes into the CribResult before the search, because search and
 * other_conventions read the side and centre rule from it. crib_json writes the result, with
 * common_centre deciding whether one centre rule holds for all the grilles.
 */
#include "toolkit/crib.h"

#include <algorithm>

#include "analysis/candidate_boards.h"
#include "analysis/key_notation.h"
#include "text/white_space.h"
#include "toolkit/board_options.h"
#include "toolkit/refusal.h"

namespace velmar::toolkit {

std::string convention_text(analysis::Turn turn, bool reverse) {
    return std::string(analysis::turn_name(turn)) + (reverse ? ", backwards" : ", forwards");
}

// Empty on an even board, which lets crib_grilles leave the centre out of its message.
std::string centre_text(const CribResult& result, std::optional<analysis::Centre> centre) {
    if (result.side % 2 == 0) return "";
    if (!result.centre_cut) return "centre not cut out";
    if (!centre) return "centre read first or last";
    return "centre read " + std::string(analysis::centre_name(*centre));
}

// A rule asked for is the answer as it stands. Otherwise the grilles listed must be all there are:
// a count of 3 with three centres, all first, gives first, while a count of 250 with 100 listed
// gives none, since an unlisted grille could differ.
std::optional<analysis::Centre> common_centre(const CribResult& result) {
    if (result.centre) return result.centre;
    const auto& centres = result.found.centres;
    if (centres.empty() || !result.found.complete ||
        result.found.count != std::to_string(centres.size()))
        return std::nullopt;
    if (std::all_of(centres.begin(), centres.end(),
                    [&](analysis::Centre centre) { return centre == centres.front(); }))
        return centres.front();
    return std::nullopt;
}

namespace {

// A board that texts of these lengths fill.
struct Board {
    int side = 0;
    bool centre_cut = false;  // on an odd side: the plaintext has S², not S² - 1, a block
};

// The odd side whose centre is not cut out that a plaintext of `plain` characters and a
// cryptogram of `cryptogram` fill: S² - 1 and S² a block, as many blocks each.
std::optional<int> covered_centre_side(std::size_t plain, std::size_t cryptogram) {
    if (plain >= cryptogram) return std::nullopt;
    // A covered centre costs one plaintext character a block, so the difference is the number of
    // blocks, and the test above keeps it from being zero. Lengths 48 and 50 give 2 blocks of 50 /
    // 2 = 25 cells, side 5; 15 and 16 give one block of 16 cells, an even side, and so none.
    const std::size_t blocks = cryptogram - plain;
    if (cryptogram % blocks != 0) return std::nullopt;
    const auto side = analysis::side_of_cell_count(cryptogram / blocks);
    if (!side || *side % 2 == 0) return std::nullopt;
    return side;
}

std::string blocks_text(std::size_t blocks) {
    return std::to_string(blocks) + (blocks == 1 ? " block" : " blocks");
}

Board board_of_texts(std::size_t plain, std::size_t cryptogram, std::optional<int> asked) {
    const std::string lengths = "the plaintext has " + std::to_string(plain) +
                                " characters and the cryptogram " + std::to_string(cryptogram);
    // Equal lengths mean that the plaintext fills every cell, so on an odd side the centre must be
    // cut out.
    if (plain == cryptogram) {
        const auto fit = analysis::whole_block_side(
            cryptogram, asked, "the texts have " + std::to_string(cryptogram) + " characters");
        if (const auto* reason = std::get_if<std::string>(&fit)) {
            std::string text = *reason;
            // The board they would fill without the side asked.
            if (asked)
                if (const auto other = analysis::whole_block_side(cryptogram, std::nullopt, "");
                    std::holds_alternative<int>(other))
                    text += "; they fill " + analysis::board_name(std::get<int>(other)) +
                            (std::get<int>(other) % 2 == 1 ? " with its centre cut out" : "");
            // For side 5 this names 5 * 5 - 1 = 24 plaintext characters a block against 25 of the
            // cryptogram.
            if (asked && *asked % 2 == 1)
                text += "; with the centre of " + analysis::board_name(*asked) +
                        " not cut out, the plaintext has " + std::to_string(*asked * *asked - 1) +
                        " characters a block and the "
                        "cryptogram " +
                        std::to_string(*asked * *asked);
            throw Refused{text};
        }
        return {std::get<int>(fit), std::get<int>(fit) % 2 == 1};
    }
    // Unequal lengths fit only an odd board with a covered centre, and its side must be the one
    // asked, if any. Lengths 24 and 25 give side 5; with --side 7 the same texts are refused, and
    // the message names both boards.
    const auto covered = covered_centre_side(plain, cryptogram);
    if (covered && (!asked || *asked == *covered)) return {*covered, false};
    if (covered)
        throw Refused{lengths + " (white space left out): " + blocks_text(cryptogram - plain) +
                      " of " + analysis::board_name(*covered) +
                      " with its centre not cut out, not of " + analysis::board_name(*asked)};
    std::string text = lengths +
                       " (white space left out): give the whole plaintext, padding "
                       "included";
    // The odd board the cryptogram fills, where a covered centre would shorten the plaintext:
    // the side asked, or the likeliest.
    std::optional<int> odd;
    // A side asked for is used only if it is odd and its square divides the cryptogram's length.
    // The loop below picks a board only when no side was asked, and keeps the first odd one.
    if (asked && *asked % 2 == 1 && cryptogram % static_cast<std::size_t>(*asked * *asked) == 0)
        odd = asked;
    for (const analysis::BoardFit& fit : analysis::candidate_boards(cryptogram))
        if (!odd && !asked && fit.side % 2 == 1) odd = fit.side;
    if (odd) {
        // A cryptogram of 50 characters on side 5 is 50 / 25 = 2 blocks, so the plaintext named
        // has 2 * 24 = 48.
        const auto blocks = cryptogram / static_cast<std::size_t>(*odd * *odd);
        text += "; with the centre of " + analysis::board_name(*odd) +
                " not cut out, the plaintext of " + blocks_text(blocks) + " has " +
                std::to_string(blocks * static_cast<std::size_t>(*odd * *odd - 1)) + " characters";
    }
    throw Refused{text};
}

// Direction and reading are parameters, not taken from the board, so that other_conventions can
// vary them while the side and centre rule stay the same.
analysis::Recovery search(std::u16string_view cryptogram, std::u16string_view plaintext,
                          const CribResult& board, analysis::Turn turn, bool reverse,
                          const analysis::RecoveryLimits& limits) {
    return analysis::recover_grilles(cryptogram, plaintext, board.side, turn, reverse, limits,
                                     board.centre);
}

// When no grille fits: which other direction or reading would.
std::string other_conventions(std::u16string_view cryptogram, std::u16string_view plaintext,
                              const CribResult& board) {
    // The three combinations of direction and reading not yet tried are searched with the first
    // two limits at 1, since the hint needs only to know whether a grille turns up.
    std::string fitting;
    for (const analysis::Turn other_turn :
         {analysis::Turn::clockwise, analysis::Turn::counterclockwise})
        for (const bool other_reverse : {false, true}) {
            if (other_turn == board.turn && other_reverse == board.reverse) continue;
            const auto found =
                search(cryptogram, plaintext, board, other_turn, other_reverse, {1, 1});
            if (!found.grilles.empty())
                fitting +=
                    (fitting.empty() ? "" : "; ") + convention_text(other_turn, other_reverse);
        }
    // With a centre rule asked for, the other one in the same direction and reading.
    if (board.centre) {
        // A copy with the rule flipped is enough, as search takes the centre rule from the board.
        // If a grille fits, this hint is returned in place of the directions gathered above.
        CribResult other = board;
        other.centre = *board.centre == analysis::Centre::first ? analysis::Centre::last
                                                                : analysis::Centre::first;
        if (!search(cryptogram, plaintext, other, board.turn, board.reverse, {1, 1})
                 .grilles.empty())
            return "; grilles fit with the " + centre_text(other, other.centre) + " (see --centre)";
    }
    if (fitting.empty()) return "; no other direction or reading fits either";
    return "; grilles fit " + fitting + " (see --turn and --reverse)";
}

}  // namespace

CribResult crib_grilles(const CribRequest& request) {
    std::u16string plaintext = request.plaintext;
    // A space becomes '_' and so still fills a cell, while the cryptogram loses its white space:
    // "AB CD" counts 5 characters as plaintext and 4 as cryptogram. Both steps must come before
    // the lengths are compared.
    std::replace(plaintext.begin(), plaintext.end(), u' ', u'_');
    const std::u16string cryptogram = text::without_white_space(request.cryptogram);
    if (plaintext.empty()) throw Refused{"the plaintext is empty"};
    if (cryptogram.empty()) throw Refused{"the cryptogram is empty"};
    const Board board = board_of_texts(plaintext.size(), cryptogram.size(),
                                       side_of_options(request.size, request.side));

    CribResult result;
    result.side = board.side;
    result.centre_cut = board.centre_cut;
    // The rule matters only for a cut-out centre. Clearing it on other boards also keeps
    // other_conventions from trying the opposite rule there.
    result.centre = board.centre_cut ? request.centre : std::nullopt;
    result.turn = request.turn;
    result.reverse = request.reverse;
    // Only the first limit comes from the request; the other two keep the defaults of
    // RecoveryLimits.
    result.found = search(cryptogram, plaintext, result, request.turn, request.reverse,
                          {static_cast<std::size_t>(request.limit),
                           analysis::RecoveryLimits{}.counted, analysis::RecoveryLimits{}.steps});
    if (result.found.grilles.empty()) {
        const std::string grille = "grille of " + analysis::board_name(result.side);
        // A search cut short has not shown that no grille exists, so it gets a message of its own,
        // and the hint about other conventions is left to a complete one.
        if (!result.found.complete)
            throw Refused{"the search for a " + grille +
                          " stopped at its limit before it could decide"};
        const std::string centre = centre_text(result, result.centre);
        throw Refused{"no " + grille + " turns the plaintext into the cryptogram (" +
                      convention_text(request.turn, request.reverse) +
                      (centre.empty() ? "" : ", " + centre) + ")" +
                      other_conventions(cryptogram, plaintext, result)};
    }
    return result;
}

Json crib_json(const CribResult& result) {
    const auto centre_json = [&](analysis::Centre centre) -> Json {
        if (result.side % 2 == 0) return nullptr;
        if (!result.centre_cut) return "none";
        return std::string(analysis::centre_name(centre));
    };
    Json keys = Json::array();
    Json centres = Json::array();
    // Entry k of both arrays belongs to the same grille, so they must be filled in step.
    for (std::size_t k = 0; k < result.found.grilles.size(); ++k) {
        keys.push(*analysis::write_key(result.found.grilles[k], analysis::Notation::bits));
        centres.push(centre_json(result.found.centres[k]));
    }
    const auto common = common_centre(result);
    Json centre = nullptr;
    // The centre stays null on an even board, and on a cut-out centre when common_centre finds no
    // single rule. For a covered centre the lambda answers "none" whatever rule it is given, so
    // first is only a filler there.
    if (result.side % 2 == 1 && (!result.centre_cut || common))
        centre = centre_json(common.value_or(analysis::Centre::first));
    return Json::object({{"keys", std::move(keys)},
                         {"centres", std::move(centres)},
                         {"side", result.side},
                         {"size", result.side % 2 == 0 ? Json(result.side / 2) : Json(nullptr)},
                         {"centre", std::move(centre)},
                         {"turn", std::string(analysis::turn_name(result.turn))},
                         {"reverse", result.reverse},
                         {"count", result.found.count},
                         {"complete", result.found.complete}});
}

Json crib(const CribRequest& request) {
    return crib_json(crib_grilles(request));
}

}  // namespace velmar::toolkit
