#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmar::solver {

// A language the solver reads: a row of the language table in alphabet.cpp, which gives
// its code, its name, its alphabet and, through the code, its data files; or a language
// loaded from a model file for this process (add_language). Adding a built-in language is
// adding a row there and its files to data/languages (see the README there).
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
    constexpr explicit Language(std::uint16_t row) : row_(row) {}
    std::uint16_t row_;
};

// Every built-in language, in the table's order.
std::span<const Language> all_languages();

// The code names a built-in language on the command line ("en") and names its data files: a
// table CODE.vlm and a word file CODE.vlw, each of which starts with the code. Nothing
// for a code of no built-in language.
std::optional<Language> language_from_code(std::string_view code);
// A loaded language's code is the name its model file gives it.
std::string_view language_code(Language language);
// The language's name in English: "German"; a loaded language's is its code.
std::string_view language_name(Language language);
// The small letters of the alphabet, in the order of their indices.
std::u32string_view language_letters(Language language);

// The model file a loaded language was read from; empty for a built-in language.
const std::filesystem::path& language_file(Language language);
// Adds a language read from a model file, with its name and the small letters of its
// alphabet (at most max_letters, none repeated, none a word gap); the language holds for the
// rest of the process; adding one of the same name, letters and file again gives the one
// added before. Throws std::invalid_argument for an alphabet it cannot take.
inline constexpr int max_letters = 60;
Language add_language(std::string name, std::u32string letters, std::filesystem::path file);

// A symbol says what one character means to a language model: a letter (case folded, and
// folded to the alphabet's letter without accents when the alphabet does not hold it as it
// is: 'é' as 'e', 'ё' as 'е'), a word gap (a space or the window's '_'), or anything else,
// which breaks the n-grams.
struct Symbol {
    enum class Kind : std::uint8_t { letter, gap, other };
    Kind kind;
    std::uint8_t letter;  // runs from 0 to letter_count - 1 when kind is letter
};

struct Classifier;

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
    const Classifier* classifier_;
};

}  // namespace velmar::solver
