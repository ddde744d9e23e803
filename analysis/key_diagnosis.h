#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/key_notation.h"
#include "analysis/turning_grille.h"

namespace velmar::analysis {

// Everything that is wrong with a key, and the grille it describes as far as it
// can be read.
struct KeyDiagnosis {
    Notation notation = Notation::bits;
    // False when the notation was forced or guessed from a key that fits none.
    bool recognised = false;
    // The notation was guessed from a key that fits none (not forced).
    bool guessed = false;
    // Characters for bits and digits, numbers for the numbers notation.
    std::size_t length = 0;
    std::optional<int> side;  // when the length fits a board of side 2..30
    std::optional<int> size;  // N, when that board is of the even side 2N
    // The sides whose length lies nearest below and above a length that fits none.
    std::optional<int> smaller_side;
    std::optional<int> larger_side;
    // Digits notation on a board of odd side: the rule its centre digit gives (1 first, 4
    // last); none for a centre digit 0 (not cut out) and in the other notations.
    std::optional<Centre> centre;
    // Digits notation: a centre digit that is neither 0, 1 nor 4, as a clause.
    std::optional<std::string> centre_fault;
    // 1-based positions of the characters outside the notation, and those characters.
    std::vector<std::size_t> foreign_positions;
    std::u16string foreign_characters;
    // The characters that no notation uses (not a digit, comma or white space), each once in
    // the order they first stand, as UTF-8.
    std::vector<std::string> strange_characters;
    // A guessed key that holds both '0' and a digit 2 to 4, as a clause naming them.
    std::optional<std::string> notations_mixed;
    // Numbers notation: numbers beyond the board, repeated, or missing between
    // separators, each as a sentence that says where.
    std::vector<std::string> number_faults;
    // Digits notation: cells whose digit does not follow the one hole of their
    // group in the turning direction.
    std::vector<int> disagreeing_cells;
    // The holes the key gives, whenever the size is known (characters outside
    // the notation and numbers beyond the board open nothing).
    std::optional<Grille> grille;
    std::vector<Group> groups_without_hole;
    std::vector<Group> groups_with_several_holes;
    // A text to be written through the grille that fills whole blocks only with the centre
    // the other way (centre_fault_of_text; check --plaintext), as a clause.
    std::optional<std::string> text_fault;

    int holes() const { return grille ? grille->hole_count() : 0; }
    // The key is written without fault: its grille is exactly what it says,
    // though that grille may still be no valid turning grille.
    bool well_formed() const {
        return grille && foreign_positions.empty() && number_faults.empty() &&
               disagreeing_cells.empty() && !notations_mixed && !centre_fault;
    }
    bool valid() const { return !with_grille_faults() && !text_fault; }
    // A fault of the key or of its grille, whatever the text.
    bool with_grille_faults() const {
        return !well_formed() || !groups_without_hole.empty() || !groups_with_several_holes.empty();
    }
};

// Reads a key in the given notation, or in the one recognised (or else the
// likely one) when none is given. `turn` counts the positions of digits.
KeyDiagnosis diagnose_key(std::u16string_view key, std::optional<Notation> notation = std::nullopt,
                          Turn turn = Turn::clockwise);

// One clause for each fault, naming what is wrong and where; none for a
// valid key. Rows and columns count from 1. The writing faults are those of a
// key that is not well formed (length, characters, numbers, digits); the grille
// faults those of the holes it gives (their count, the groups at fault). A key
// that holds characters no notation uses, and gives no grille, has that one
// fault only: its length says nothing then. The clauses start with a small
// letter and end without a stop, for the command line's messages.
std::vector<std::string> writing_faults(const KeyDiagnosis& diagnosis);
std::vector<std::string> grille_faults(const KeyDiagnosis& diagnosis);
std::vector<std::string> key_faults(const KeyDiagnosis& diagnosis);

// Why a key cannot be taken for a board of side `board_side`, as one clause; nothing when it
// gives a grille of that side, faulty or not (its faults are key_faults'). The clause names
// only what keeps it from the board: the characters no notation uses, notations mixed, a
// length no board has, or another board, with what this board's key needs. Boards are named
// as users know them: "size 5" for the even side 10, "side 7" for an odd one.
std::optional<std::string> refusal_for_board(const KeyDiagnosis& diagnosis, int board_side);

// On a board of odd side: why a text of `length` characters, padding included, cannot be
// written through the grille as its centre stands, when it fills whole blocks of S² - 1 and
// not of S² while the centre is cut out, or the other way round. Nothing otherwise.
std::optional<std::string> centre_fault_of_text(const Grille& grille, std::size_t length);

// The board as text with row and column numbers (columns by their last digit),
// marking the holes, the cells never read, the cells read more than once and an odd board's
// centre. Empty when the side is unknown.
std::string board_picture(const KeyDiagnosis& diagnosis);

// "(1,1) (1,4) (4,4) (4,1)": a group's cells as (row,column), from 1, on a board of `side`.
std::string group_text(const Group& group, int side);

}  // namespace velmar::analysis
