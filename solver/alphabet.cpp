#include "alphabet.h"

#include <array>
#include <span>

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

struct AlphabetTable {
    Language language;
    std::string_view code;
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

constexpr std::array<AlphabetTable, 3> tables{{
    {Language::english, "en", 26, latin, {}},
    {Language::german, "de", 30, latin, german_extras},
    {Language::russian, "ru", 32, cyrillic, russian_extras},
}};

const AlphabetTable& table_of(Language language) {
    for (const AlphabetTable& table : tables)
        if (table.language == language) return table;
    return tables.front();
}

}  // namespace

std::optional<Language> language_from_code(std::string_view code) {
    for (const AlphabetTable& table : tables)
        if (table.code == code) return table.language;
    return std::nullopt;
}

std::string_view language_code(Language language) {
    return table_of(language).code;
}

Alphabet::Alphabet(Language language)
    : language_(language), letter_count_(table_of(language).letter_count) {}

Symbol Alphabet::classify(char32_t c) const {
    auto letter = [](int index) {
        return Symbol{Symbol::Kind::letter, static_cast<std::uint8_t>(index)};
    };
    if (c == U' ' || c == U'_') return Symbol{Symbol::Kind::gap, 0};
    const AlphabetTable& table = table_of(language_);
    for (const LetterRun& run : table.runs)
        for (const char32_t start : {run.small, run.capital})
            if (c >= start && c - start < static_cast<char32_t>(run.count))
                return letter(run.first + static_cast<int>(c - start));
    for (const ExtraLetter& extra : table.extras)
        if (c == extra.small || c == extra.capital) return letter(extra.index);
    return Symbol{Symbol::Kind::other, 0};
}

}  // namespace velmar::solver
