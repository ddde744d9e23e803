#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmar::solver {

enum class Language { english, german, russian };

// A language's code is "en", "de" or "ru"; any other code gives nothing.
std::optional<Language> language_from_code(std::string_view code);
std::string_view language_code(Language language);

// A symbol says what one character means to a language model: a letter (case folded, 'ё'
// as 'е'), a word gap (a space or the window's '_'), or anything else, which breaks the
// n-grams.
struct Symbol {
    enum class Kind : std::uint8_t { letter, gap, other };
    Kind kind;
    std::uint8_t letter;  // runs from 0 to letter_count - 1 when kind is letter
};

// An alphabet classifies the characters of one language for its models.
class Alphabet {
public:
    explicit Alphabet(Language language);

    Language language() const { return language_; }
    int letter_count() const { return letter_count_; }
    Symbol classify(char32_t c) const;

    // A model that has a gap numbers it right after the letters.
    int gap_index() const { return letter_count_; }

private:
    Language language_;
    int letter_count_;
};

}  // namespace velmar::solver
