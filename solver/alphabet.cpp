#include "solver/alphabet.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <iterator>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "text/unicode_letters.h"

namespace velmar::solver {

namespace {

// One language: everything the solver, the command line, the build and the packaging
// know of it. Its data files are data/languages/CODE.vlm and CODE.vlw. The letters are the
// alphabet's small letters in index order; any other letter is read as the letter it folds
// to without its accents (see folded_letter), or breaks the n-grams when the alphabet has
// no such letter. So 'é', 'ç', 'ñ', 'ą' and 'ł' are 'e', 'c', 'n', 'a' and 'l' in every
// Latin alphabet below, 'ä' too where the alphabet does not hold it, and 'ё' is 'е'.
struct LanguageRow {
    std::string_view code;  // two small letters, as the data files' headers hold it
    std::string_view name;
    std::u32string_view letters;
};

constexpr std::u32string_view latin = U"abcdefghijklmnopqrstuvwxyz";

// The languages, in the order the command line lists them. Configuring reads their codes
// from this table (solver/CMakeLists.txt: keep a row's code its first field) and writes
// them in the same order to data/languages/languages.txt, for the table script, the
// benchmarks and the package test; a test holds the two together.
constexpr LanguageRow rows[] = {
    {"en", "English", latin},
    {"de", "German", U"abcdefghijklmnopqrstuvwxyzäöüß"},
    {"ru", "Russian", U"абвгдежзийклмнопрстуфхцчшщъыьэюя"},
    {"fr", "French", latin},
    {"es", "Spanish", latin},
    {"it", "Italian", latin},
    {"pt", "Portuguese", latin},
    {"pl", "Polish", latin},
};

// Every character below this is classified once, when the alphabet is first used.
constexpr char32_t dense_size = 0x3000;

Symbol letter_symbol(std::size_t index) {
    return Symbol{Symbol::Kind::letter, static_cast<std::uint8_t>(index)};
}

}  // namespace

// A classifier holds one alphabet's answer for every common character, and finds the
// rest by the alphabet's rule.
struct Classifier {
    explicit Classifier(std::u32string_view small_letters) : letters(small_letters) {
        for (char32_t c = 0; c < dense_size; ++c)
            dense[c] = rule(c);
    }

    Symbol classify(char32_t c) const { return c < dense_size ? dense[c] : rule(c); }

    Symbol rule(char32_t c) const {
        if (c == U' ' || c == U'_') return Symbol{Symbol::Kind::gap, 0};
        if (!text::is_letter(c)) return Symbol{Symbol::Kind::other, 0};
        for (const char32_t form : {text::small_letter(c), text::folded_letter(c)})
            if (const auto at = letters.find(form); at != std::u32string::npos)
                return letter_symbol(at);
        return Symbol{Symbol::Kind::other, 0};
    }

    std::u32string letters;
    std::array<Symbol, dense_size> dense;
};

namespace {

struct LoadedLanguage {
    std::string name;
    std::filesystem::path file;
    Classifier classifier;
};

// The languages loaded from model files; each stays until the process ends, so that a
// Language and an Alphabet never dangle.
constexpr std::size_t max_loaded = 256;
std::unique_ptr<LoadedLanguage> loaded_languages[max_loaded];
std::atomic<std::size_t> loaded_count{0};
std::mutex loading;

const std::filesystem::path no_file;

}  // namespace

// The one place that turns a row of the table, or a loaded language, into a Language.
struct LanguageTable {
    static constexpr std::size_t size = std::size(rows);

    static constexpr Language of(std::string_view code) {
        for (std::size_t row = 0; row < size; ++row)
            if (rows[row].code == code) return Language(static_cast<std::uint16_t>(row));
        throw std::logic_error("no language of this code in the table");
    }

    static constexpr std::array<Language, size> all() {
        return [&]<std::size_t... row>(std::index_sequence<row...>) {
            return std::array<Language, size>{Language(static_cast<std::uint16_t>(row))...};
        }
        (std::make_index_sequence<size>());
    }

    static const LanguageRow* row(Language language) {
        return language.row_ < size ? &rows[language.row_] : nullptr;
    }
    static const LoadedLanguage& loaded(Language language) {
        return *loaded_languages[language.row_ - size];
    }
    static Language of_loaded(std::size_t index) {
        return Language(static_cast<std::uint16_t>(size + index));
    }

    static const Classifier& classifier(Language language) {
        static const std::vector<Classifier> built_in = [] {
            std::vector<Classifier> classifiers;
            for (const LanguageRow& r : rows)
                classifiers.emplace_back(r.letters);
            return classifiers;
        }();
        return row(language) ? built_in[language.row_] : loaded(language).classifier;
    }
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
    const LanguageRow* row = LanguageTable::row(language);
    return row ? row->code : std::string_view(LanguageTable::loaded(language).name);
}

std::string_view language_name(Language language) {
    const LanguageRow* row = LanguageTable::row(language);
    return row ? row->name : std::string_view(LanguageTable::loaded(language).name);
}

std::u32string_view language_letters(Language language) {
    return LanguageTable::classifier(language).letters;
}

const std::filesystem::path& language_file(Language language) {
    return LanguageTable::row(language) ? no_file : LanguageTable::loaded(language).file;
}

Language add_language(std::string name, std::u32string letters, std::filesystem::path file) {
    if (letters.empty()) throw std::invalid_argument("the alphabet has no letters");
    if (letters.size() > static_cast<std::size_t>(max_letters))
        throw std::invalid_argument("the alphabet has more than " + std::to_string(max_letters) +
                                    " letters");
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (!text::is_letter(letters[i]) || text::small_letter(letters[i]) != letters[i])
            throw std::invalid_argument("the alphabet holds a character that is no small letter");
        if (letters.find(letters[i], i + 1) != std::u32string::npos)
            throw std::invalid_argument("the alphabet holds a letter twice");
    }
    const std::lock_guard lock(loading);
    const std::size_t index = loaded_count.load();
    // The same language added again (a model built twice from one process) is the one added
    // before, so that repeated builds do not use up the languages a process can hold.
    for (std::size_t i = 0; i < index; ++i)
        if (const LoadedLanguage& known = *loaded_languages[i];
            known.name == name && known.file == file && known.classifier.letters == letters)
            return LanguageTable::of_loaded(i);
    if (index == max_loaded) throw std::invalid_argument("too many languages are loaded");
    loaded_languages[index] = std::make_unique<LoadedLanguage>(
        LoadedLanguage{std::move(name), std::move(file), Classifier(letters)});
    loaded_count.store(index + 1);
    return LanguageTable::of_loaded(index);
}

Alphabet::Alphabet(Language language)
    : language_(language),
      letter_count_(static_cast<int>(language_letters(language).size())),
      classifier_(&LanguageTable::classifier(language)) {}

Symbol Alphabet::classify(char32_t c) const {
    return classifier_->classify(c);
}

}  // namespace velmar::solver
