#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "random_source.h"

namespace velmar {

// The characters the window fills a short text with.
inline constexpr std::u16string_view padding_alphabet = u"Abcdefghijklmnopqrstuvwxyz0123456789";

// The text as the grille writes it: every space becomes '_', and a text shorter
// than `length` is filled up to it with characters of padding_alphabet, each
// drawn by one uniform draw, as the window draws them. A longer text is kept whole.
std::u16string padded_to_length(std::u16string_view source, std::size_t length,
                                RandomSource& random);

}  // namespace velmar
