#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/random_source.h"

namespace velmar {

// The characters the window fills a short text with.
inline constexpr std::u16string_view padding_alphabet = u"Abcdefghijklmnopqrstuvwxyz0123456789";

// The text as the grille writes it: every space becomes '_', and a text shorter
// than `length` is filled up to it with characters of `filler`, each drawn by one
// uniform draw, as the window draws them from padding_alphabet. A longer text is
// kept whole. `filler` holds at least one character.
std::u16string padded_to_length(std::u16string_view source, std::size_t length,
                                RandomSource& random,
                                std::u16string_view filler = padding_alphabet);

}  // namespace velmar
