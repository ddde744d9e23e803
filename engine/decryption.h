#pragma once

#include <cstddef>

#include "engine/controls.h"

namespace velmar {

// The smallest whole N (1 or more) with 4N² at least the key's length.
int grille_size_for_key(std::size_t key_length);

// The whole Decrypt run: the size from the key, the mask drawn cell by cell and
// the four reading passes appending to the source field. Returns false when stopped.
[[nodiscard]] bool decrypt_cryptogram(Controls& controls);

}  // namespace velmar
