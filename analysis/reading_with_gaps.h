#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/conventions.h"
#include "analysis/crib_placement.h"
#include "analysis/turning_grille.h"

namespace velmar::analysis {

// The reading through a grille some of whose groups have no hole, with `unread` in place of
// each letter those groups leave unread, at the place where it would stand: where a grille
// that completes the holes reads it, so that every letter read and every crib stand where
// they are in the text. The completion reads each crib at its place when a short search finds
// one that does; otherwise (or without cribs) each group without hole opens its first cell.
// A crib's letter that falls on a letter not read is shown, since the crib says it is there.
// The text has the grille's text cells a block (S², or S² - 1 beside an odd side's centre
// that is not cut out), padding included, reversed as the convention says; a cut-out centre
// is a known hole, read in the position convention.centre names.
// Nothing when every group has a hole, none has, or some group has several (decrypt reads
// those), or when the cryptogram is not a whole number of blocks.
std::optional<std::u16string> reading_with_gaps(const Grille& grille, const Convention& convention,
                                                std::u16string_view cryptogram,
                                                const std::vector<CribAt>& cribs, char16_t unread);

}  // namespace velmar::analysis
