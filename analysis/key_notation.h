#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/turning_grille.h"

namespace velmar::analysis {

// The ways a key is written:
//   bits     4N² characters row by row, '1' a hole and '0' a covered cell (the window's key);
//   numbers  the 1-based row-major numbers of the N² holes, separated by commas and/or
//            white space (the usual notation of puzzle solutions);
//   digits   4N² digits 1-4 row by row: the position in which each cell is open, the
//            positions counted in the turning direction.
enum class Notation { bits, numbers, digits };

std::string_view notation_name(Notation notation);

// What separates the numbers of a numbers key: commas and white space (space, tab, line
// ends).
bool is_number_separator(char16_t ch);

// The characters of a bits or digits key without the white space its groups may be parted
// by (the separators other than the comma).
std::u16string cells_of(std::u16string_view key);
std::optional<Notation> notation_from_name(std::string_view name);

// The notation a key is written in, when its characters tell it unambiguously:
// only '0' and '1' is bits; only the digits 1-4, each N² times in 4N², is digits;
// either of them in groups parted by white space, when the groups cannot be numbers
// (one begins with 0, or is larger than the cells of the board so many numbers give),
// is that notation too; digits, commas and white space with at least one separator,
// or a lone number of up to three digits, is numbers.
std::optional<Notation> recognised_notation(std::u16string_view key);

// The notation a key that fits none most likely meant, for naming its faults:
// numbers when it holds a comma or white space, else whichever of bits and
// digits leaves fewer characters out.
Notation likely_notation(std::u16string_view key);

// The grille in a notation. Numbers are ascending and joined by commas. Digits
// need a valid grille (every cell opens in exactly one position); numbers need
// N² holes, since their count gives the size. Gives nothing otherwise.
std::optional<std::u16string> write_key(const Grille& grille, Notation notation,
                                        Turn turn = Turn::clockwise);

}  // namespace velmar::analysis
