#pragma once

#include <optional>
#include <string>

#include "analysis/key_diagnosis.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// What `velmar-grille-cli check` is asked, its options read and checked.
struct CheckRequest {
    std::u16string key;                               // --key
    std::optional<analysis::Notation> notation;       // --notation
    analysis::Turn turn = analysis::Turn::clockwise;  // --turn
    std::optional<int> side = {};                     // --side: the key must be of this side
    std::optional<analysis::Centre> centre = {};      // --centre (a digits key's decides)
    std::optional<std::u16string> plaintext = {};     // --plaintext: the text to be written
};

// The key's diagnosis as check gives it, with the rule of its centre. Throws Refused for a key
// not of --side's board and for a --centre its centre digit disagrees with; a --plaintext that
// needs the centre the other way is one of the diagnosis' faults.
struct CheckedKey {
    analysis::KeyDiagnosis diagnosis;
    analysis::Centre centre = analysis::Centre::first;
};
CheckedKey checked_key(const CheckRequest& request);

// {valid, size (null when the key is of no size or of odd side), side (null when of none),
// centre ("first", "last" or "none" on an odd board, else null), holes, notation,
// groups_without_hole, groups_with_several_holes (each group as four [row, column] pairs from
// 1, its top-left cell first and then clockwise), faults}
Json check_json(const analysis::KeyDiagnosis& diagnosis,
                analysis::Centre centre = analysis::Centre::first);
// check --json: the diagnosis of the key, whatever it holds; the command line exits with 1
// when "valid" is false.
Json check(const CheckRequest& request);

}  // namespace velmar::toolkit
