/*
 * Settles the --size, --side and --centre options into one board side and one centre rule, and
 * gives a grille's size and centre as JSON. Options that contradict each other are a UsageError,
 * while options that contradict the key are Refused. The functions keep no state, and those that
 * take a key need its diagnosis made first.
 */
#include "toolkit/board_options.h"

#include <string>

#include "toolkit/refusal.h"

namespace velmar::toolkit {

std::optional<int> side_of_options(std::optional<int> size, std::optional<int> side) {
    // --size 3 with --side 6 agrees, since 2 * 3 is 6; --size 3 with --side 5 throws.
    if (size && side && 2 * *size != *side)
        throw UsageError{"--size " + std::to_string(*size) + " and --side " +
                         std::to_string(*side) + " disagree: size N is the side 2N, so --size " +
                         std::to_string(*size) + " is --side " + std::to_string(2 * *size) + "."};
    if (side) return side;
    if (size) return 2 * *size;
    return std::nullopt;
}

analysis::Centre centre_rule(const analysis::KeyDiagnosis& key,
                             std::optional<analysis::Centre> given) {
    if (!key.centre) return given.value_or(analysis::Centre::first);
    if (given && *given != *key.centre) {
        // Rows and columns are counted from 1: on side 5 the middle is 5 / 2 + 1 = 3. A diagnosis
        // that has a centre must have a side too, as it is read here without a test.
        const int middle = *key.side / 2 + 1;
        throw Refused{"the key's centre (row " + std::to_string(middle) + ", column " +
                      std::to_string(middle) + ") has the digit " +
                      (*key.centre == analysis::Centre::first ? "1" : "4") +
                      ", which reads it in the " + std::string(analysis::centre_name(*key.centre)) +
                      " position, but --centre " + std::string(analysis::centre_name(*given)) +
                      " reads it in the " + std::string(analysis::centre_name(*given)) +
                      "; leave --centre out, or write the centre's digit " +
                      (*given == analysis::Centre::first ? "1" : "4")};
    }
    return *key.centre;
}

void check_key_side(const analysis::KeyDiagnosis& key, std::optional<int> side) {
    if (!side) return;
    if (auto refusal = analysis::refusal_for_board(key, *side)) throw Refused{*refusal};
}

Json size_json(const analysis::Grille& grille) {
    return grille.size() ? Json(*grille.size()) : Json();
}

Json centre_json(const analysis::Grille& grille, analysis::Centre centre) {
    if (!grille.has_centre()) return Json();
    if (!grille.centre_cut()) return Json(std::string("none"));
    return Json(std::string(analysis::centre_name(centre)));
}

}  // namespace velmar::toolkit
