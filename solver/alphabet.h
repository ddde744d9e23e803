#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velmar::solver {

// A language the solver reads: a row of the language table in alphabet.cpp, which gives
// its code, its name, its alphabet and, through the code, its data files. Adding a
// language is adding a row there and its files to data/languages (see the README there).
class Language {
public:
    // The languages that code names: tests, benchmarks and the default of a request.
    static const Language english;
    static const Language german;
    static const Language russian;

    friend constexpr bool operator==(Language, Language) = default;
    friend constexpr auto operator<=>(Language, Language) = default;

private:
    friend struct LanguageTable;
    constexpr explicit Language(std::uint8_t row) : row_(row) {}
    std::uint8_t row_;
};

// Every language, in the table's order; the first is the default.
std::span<const Language> all_languages();

// The code names the language on the command line ("en") and names its data files: a
// table CODE.vlm and a word file CODE.vlw, each of which starts with the code. Nothing
// for a code of no language.
std::optional<Language> language_from_code(std::string_view code);
std::string_view language_code(Language language);
// The language's name in English: "German".
std::string_view language_name(Language language);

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
