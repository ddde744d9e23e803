#pragma once

#include <cstddef>
#include <cstdint>

namespace velmar::fuzz {

// Reads the same input as a crack request and prepares it; a prepared grille of
// size 1 or 2 is then searched through, every key on one thread. Checks what
// must hold for any request.
void fuzz_crack(const std::uint8_t* bytes, std::size_t size);

}  // namespace velmar::fuzz
