#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace velmar::cli {

struct Encryption {
    int size = 0;
    std::u16string key;
    std::u16string cryptogram;
    std::u16string prepared_text;
};

struct Decryption {
    int size = 0;
    std::u16string key;
    std::u16string cryptogram;
    std::u16string text;
};

// The engine's warning for a refused command, with its carriage return.
struct Refusal {
    std::u16string warning;
};

// The engine's Encrypt command on headless controls at full speed. Without a
// seed the grille and the padding come from std::random_device.
std::variant<Encryption, Refusal> encrypt(std::u16string_view source, int size,
                                          std::optional<std::uint64_t> seed);

// The engine's Decrypt command on headless controls at full speed.
std::variant<Decryption, Refusal> decrypt(std::u16string_view key, std::u16string_view cryptogram);

}  // namespace velmar::cli
