#pragma once

#include <string>
#include <string_view>

#include "engine/controls.h"
#include "engine/grille.h"
#include "engine/padding.h"
#include "engine/random_source.h"

namespace velmar {

// The text written through the grille: every space becomes '_', and a text
// shorter than 4N² is filled up to 4N² with characters of padding_alphabet.
std::u16string prepared_text(std::u16string_view source, int n, RandomSource& random);

// The whole Encrypt run: a new grille, the key, the four blocks written through
// the turning grille and the cryptogram read out. Returns false when stopped.
// The hidden board receives the filled board; when `prepared` is given it
// receives the text written through the grille.
[[nodiscard]] bool encrypt_source_text(Controls& controls, RandomSource& random,
                                       ChosenNumbers& chosen, Board& result_block,
                                       std::u16string* prepared = nullptr);

}  // namespace velmar
