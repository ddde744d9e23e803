#include "solver/scoring/language_builder.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "solver/alphabet.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/ngram_counter.h"
#include "solver/scoring/word_model.h"
#include "text/normalization.h"
#include "text/number_text.h"
#include "text/unicode_letters.h"
#include "text/utf8.h"

namespace velmar::solver {

namespace {

// The texts are counted in pieces of this many characters, so that progress can be told.
constexpr std::size_t piece = 1 << 16;
// The word list spells each word in at most 255 letters after those it shares with the word
// before it (word_model.cpp), which a longer word may not share; a run of letters that long
// is no word worth keeping anyway.
constexpr std::size_t longest_word = 255;

std::string utf8_of(char32_t c) {
    return text::encode_utf8(std::u32string_view(&c, 1));
}

}  // namespace

std::u32string alphabet_of(const std::vector<std::u32string>& texts) {
    std::map<char32_t, std::uint64_t> seen;
    std::uint64_t total = 0;
    for (const auto& text : texts)
        for (const char32_t c : text)
            if (text::is_letter(c)) {
                ++seen[text::folded_letter(c)];
                ++total;
            }
    std::u32string letters;
    for (const auto& [letter, count] : seen)
        if (count * rare_letter_share >= total) letters.push_back(letter);
    return letters;
}

std::variant<std::u32string, std::string> alphabet_from(std::u32string_view alphabet) {
    std::u32string letters;
    // A letter typed with its accent as a separate mark is the one letter.
    for (const char32_t c : text::nfc(alphabet)) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U',') continue;
        if (!text::is_letter(c))
            return "the alphabet holds '" + utf8_of(c) + "', which is no letter";
        const char32_t small = text::small_letter(c);
        if (letters.find(small) != std::u32string::npos)
            return "the alphabet holds the letter '" + utf8_of(small) + "' twice";
        letters.push_back(small);
    }
    return letters;
}

std::variant<BuiltModel, std::string> build_model(std::string_view name,
                                                  const std::vector<std::u32string>& texts,
                                                  std::optional<std::u32string> alphabet,
                                                  const BuildProgress& progress,
                                                  std::uint64_t least_letters) {
    if (const auto problem = model_name_problem(name)) return *problem;
    const std::u32string letters = alphabet ? *alphabet : alphabet_of(texts);
    if (letters.empty()) return std::string("the text holds no letters");
    if (letters.size() > static_cast<std::size_t>(max_letters))
        return "the text's alphabet has " + std::to_string(letters.size()) +
               " letters, more than the " + std::to_string(max_letters) +
               " a model can hold; --alphabet says which to keep";
    Language language = Language::english;
    try {
        language = add_language(std::string(name), letters, {});
    } catch (const std::invalid_argument& e) {
        return std::string(e.what());
    }
    NgramCounter counter(language);
    WordCounter words(language);
    std::size_t total = 0;
    for (const auto& text : texts)
        total += text.size();
    std::size_t done = 0;
    for (const auto& text : texts) {
        for (std::size_t at = 0; at < text.size(); at += piece) {
            // A piece ends at white space, so that no word or n-gram is cut in two.
            std::size_t end = std::min(text.size(), at + piece);
            while (end < text.size() && text[end - 1] != U' ' && text[end - 1] != U'\n')
                ++end;
            const std::u32string_view part(text.data() + at, end - at);
            counter.add_text(part);
            words.add_text(part);
            done += part.size();
            at = end - piece;
            if (progress) progress(done, total);
        }
    }
    BuiltModel built;
    built.letters = letters;
    for (const auto count : counter.letters().counts[0])
        built.letter_count += count;
    if (built.letter_count < least_letters)
        return "the text has " + text::with_thousands(built.letter_count) +
               " letters of its alphabet; a model needs at least " +
               text::with_thousands(least_letters) +
               (least_letters == least_model_letters ? " (about 30 pages of prose)" : "");
    WordCounts kept = words.counts(1);
    std::erase_if(kept.words, [](const auto& word) { return word.first.size() > longest_word; });
    built.words = kept.words.size();
    built.bytes = encode_model_file(name, letters, counter.spaced(), counter.letters(), kept);
    return built;
}

}  // namespace velmar::solver
