#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmar::solver {

// A text gives statistics worth a model from this many letters on (about 30 pages of prose):
// below it most of the four-letter sequences the solver weighs have never been seen, and a
// model would read garbage and text alike.
inline constexpr std::uint64_t least_model_letters = 50'000;
// Without an alphabet given, a letter found in the text joins the alphabet when it makes at
// least one in this many of the text's letters: rarer ones are stray foreign letters, which
// would cost the model a symbol for nothing.
inline constexpr std::uint64_t rare_letter_share = 10'000;
// `language build` reads at most this many bytes of text, all its files together: the text
// is held once, as its UTF-8, and counted in pieces, so that the memory stays near the
// text's size and within a bound stated to the user.
inline constexpr std::size_t most_model_text_bytes = std::size_t{256} << 20;

// What the builder says of a model it made.
struct BuiltModel {
    std::string bytes;  // the model file
    std::u32string letters;
    std::uint64_t letter_count = 0;  // the letters of the text read, of the alphabet
    std::uint64_t words = 0;         // the words the model keeps
};

// Reports how much of all the texts has been read, of how much: characters, or bytes of
// UTF-8 texts.
using BuildProgress = std::function<void(std::size_t done, std::size_t total)>;

// Finds the alphabet of a text: its letters folded as folded_letter folds them ('É' as
// 'e'), those rarer than rare_letter_share left out, in code point order.
std::u32string alphabet_of(const std::vector<std::u32string>& texts);

// Reads `alphabet` as --alphabet gives it: its letters in NFC and in small form, in the order
// given, white space left out. Returns a message for a character that is no letter or a letter
// given twice.
std::variant<std::u32string, std::string> alphabet_from(std::u32string_view alphabet);

// Builds the model file of the language `name` from running texts, with `alphabet` (its
// small letters) or, without one, the alphabet found in the texts; a letter outside the
// alphabet is folded to one of it, or breaks the n-grams. A run of more letters than a word
// can have (word_model.h) is left out of the words. Returns a message for a bad name, an
// alphabet of no or too many letters, texts with fewer than `least_letters` letters or without
// a single word, or a model too large for a model file: every model returned is one that
// decode_model_file reads back. These texts are counted as they are: a reader gives them in
// NFC. Only the fuzz target asks for fewer letters than least_model_letters, so that every
// text it makes is built and read back.
std::variant<BuiltModel, std::string> build_model(
    std::string_view name, const std::vector<std::u32string>& texts,
    std::optional<std::u32string> alphabet, const BuildProgress& progress = {},
    std::uint64_t least_letters = least_model_letters);
// The same from texts of UTF-8, decoded and put in NFC a piece at a time.
std::variant<BuiltModel, std::string> build_model(
    std::string_view name, const std::vector<std::string_view>& utf8_texts,
    std::optional<std::u32string> alphabet, const BuildProgress& progress = {},
    std::uint64_t least_letters = least_model_letters);

}  // namespace velmar::solver
