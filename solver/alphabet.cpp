#include "alphabet.h"

#include <array>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace velmar::solver {

namespace {

// A run holds letters that stand in a run of code points, small and capital alike: `count`
// letters from index `first`.
struct LetterRun {
    char32_t small;
    char32_t capital;
    int count;
    int first;
};

// An extra letter stands outside the runs, or is a second way of writing one of them.
struct ExtraLetter {
    char32_t small;
    char32_t capital;
    int index;
};

// One language: everything the solver, the command line, the build and the packaging
// know of it. Its data files are data/languages/CODE.vlm and CODE.vlw.
struct LanguageRow {
    std::string_view code;  // two small letters, as the data files' headers hold it
    std::string_view name;
    int letter_count;
    std::span<const LetterRun> runs;
    std::span<const ExtraLetter> extras;
};

constexpr LetterRun latin[] = {{U'a', U'A', 26, 0}};
constexpr LetterRun cyrillic[] = {{U'а', U'А', 32, 0}};
constexpr ExtraLetter german_extras[] = {
    {U'ä', U'Ä', 26}, {U'ö', U'Ö', 27}, {U'ü', U'Ü', 28}, {U'ß', U'ẞ', 29}};
// 'ё' is read as 'е'.
constexpr ExtraLetter russian_extras[] = {{U'ё', U'Ё', U'е' - U'а'}};

// The languages; the first is the default. data/languages/languages.txt lists the same
// codes in the same order for the build, the packaging and the table script, and a test
// holds the two together.
constexpr LanguageRow rows[] = {
    {"en", "English", 26, latin, {}},
    {"de", "German", 30, latin, german_extras},
    {"ru", "Russian", 32, cyrillic, russian_extras},
};

}  // namespace

// The one place that turns a row of the table into a Language.
struct LanguageTable {
    static constexpr std::size_t size = std::size(rows);

    static constexpr Language of(std::string_view code) {
        for (std::size_t row = 0; row < size; ++row)
            if (rows[row].code == code) return Language(static_cast<std::uint8_t>(row));
        throw std::logic_error("no language of this code in the table");
    }

    static constexpr std::array<Language, size> all() {
        return [&]<std::size_t... row>(std::index_sequence<row...>) {
            return std::array<Language, size>{Language(static_cast<std::uint8_t>(row))...};
        }
        (std::make_index_sequence<size>());
    }

    static const LanguageRow& row(Language language) { return rows[language.row_]; }
};

constinit const Language Language::english = LanguageTable::of("en");
constinit const Language Language::german = LanguageTable::of("de");
constinit const Language Language::russian = LanguageTable::of("ru");

std::span<const Language> all_languages() {
    static constexpr std::array<Language, LanguageTable::size> languages = LanguageTable::all();
    return languages;
}

std::optional<Language> language_from_code(std::string_view code) {
    for (const Language language : all_languages())
        if (language_code(language) == code) return language;
    return std::nullopt;
}

std::string_view language_code(Language language) {
    return LanguageTable::row(language).code;
}

std::string_view language_name(Language language) {
    return LanguageTable::row(language).name;
}

Alphabet::Alphabet(Language language)
    : language_(language), letter_count_(LanguageTable::row(language).letter_count) {}

Symbol Alphabet::classify(char32_t c) const {
    auto letter = [](int index) {
        return Symbol{Symbol::Kind::letter, static_cast<std::uint8_t>(index)};
    };
    if (c == U' ' || c == U'_') return Symbol{Symbol::Kind::gap, 0};
    const LanguageRow& row = LanguageTable::row(language_);
    for (const LetterRun& run : row.runs)
        for (const char32_t start : {run.small, run.capital})
            if (c >= start && c - start < static_cast<char32_t>(run.count))
                return letter(run.first + static_cast<int>(c - start));
    for (const ExtraLetter& extra : row.extras)
        if (c == extra.small || c == extra.capital) return letter(extra.index);
    return Symbol{Symbol::Kind::other, 0};
}

}  // namespace velmar::solver
