#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/turning_grille.h"

namespace velmar::analysis {

// The ways a key is written, on a board of side S (2N on a grille of size N):
//   bits     S² characters row by row, '1' a hole and '0' a covered cell (the window's key);
//   numbers  the 1-based row-major numbers of the holes, separated by commas and/or
//            white space (the usual notation of puzzle solutions): one a group, and a
//            cut-out centre among them;
//   digits   S² digits 1-4 row by row: the position in which each cell is open, the
//            positions counted in the turning direction; the centre of an odd board has
//            the digit of the position that reads it (1 or 4), or 0 when not cut out.
enum class Notation { bits, numbers, digits };

std::string_view notation_name(Notation notation);

// The side of a board of `length` cells (a bits or digits key's length), 2 to 30.
std::optional<int> side_of_cell_count(std::size_t length);
// The side of a board whose grille has `holes` holes (a numbers key's count): one a group,
// and on an odd board one more for a cut-out centre; these counts never coincide, so the
// count also tells whether the centre is cut out.
std::optional<int> side_of_hole_count(std::size_t holes, bool* centre_cut = nullptr);

// What separates the numbers of a numbers key: commas and white space (space, tab, line
// ends).
bool is_number_separator(char16_t ch);

// The characters of a bits or digits key without the white space its groups may be parted
// by (the separators other than the comma).
std::u16string cells_of(std::u16string_view key);
std::optional<Notation> notation_from_name(std::string_view name);

// The notation a key is written in, when its characters tell it unambiguously:
// only '0' and '1' is bits; only the digits 1-4, each once a group, on a board's cells
// (an odd board's centre 0, 1 or 4), is digits;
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
// need a valid grille (every cell opens in exactly one position) and write a cut-out centre
// as `centre` reads it; numbers need one hole a group (and the centre), since their count
// gives the side: a count that tells another side is not written. Gives nothing otherwise.
std::optional<std::u16string> write_key(const Grille& grille, Notation notation,
                                        Turn turn = Turn::clockwise, Centre centre = Centre::first);

}  // namespace velmar::analysis
