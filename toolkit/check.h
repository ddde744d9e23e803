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
};

// {valid, size (null when the key is of no size), holes, notation, groups_without_hole,
// groups_with_several_holes (each group as four [row, column] pairs from 1, its top-left cell
// first and then clockwise), faults}
Json check_json(const analysis::KeyDiagnosis& diagnosis);
// check --json: the diagnosis of the key, whatever it holds; the command line exits with 1
// when "valid" is false.
Json check(const CheckRequest& request);

}  // namespace velmar::toolkit
