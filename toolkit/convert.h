#pragma once

#include <optional>
#include <string>

#include "analysis/conventions.h"
#include "analysis/key_notation.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// What `velmar-grille-cli convert` is asked, its options read and checked.
struct ConvertRequest {
    std::u16string key;                                // --key
    std::optional<analysis::Notation> notation;        // --notation
    analysis::Notation to = analysis::Notation::bits;  // --to
    int start = 0;                                     // --start
    analysis::Turn turn = analysis::Turn::clockwise;   // --turn
    std::optional<int> side = {};                      // --side: the key must be of this side
    std::optional<analysis::Centre> centre = {};       // --centre (a digits key's decides)
};

// The key's grille turned `start` quarter turns, written in `to` and in bits.
struct Conversion {
    int size = 0;  // 0 on a board of odd side
    int side = 0;
    Json centre;  // as centre_json gives it
    std::u16string key;
    std::u16string bits;
};

// Throws Refused for a key that cannot be read, one that is no valid grille for digits, and one
// whose hole count is not N² for numbers.
Conversion conversion(const ConvertRequest& request);
// {key, bits, size, side, centre}
Json conversion_json(const Conversion& conversion);
// convert --json: conversion_json(conversion(request)).
Json convert(const ConvertRequest& request);

}  // namespace velmar::toolkit
