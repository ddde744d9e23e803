#include "solver/scoring/language_builder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "solver/alphabet.h"
#include "solver/number_text.h"
#include "solver/scoring/data_file.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/ngram_counter.h"
#include "solver/scoring/word_model.h"
#include "solver/unicode_letters.h"
#include "solver/utf8_text.h"

namespace velmar::solver {

namespace {

// The texts are counted in pieces of this many characters or bytes, so that progress can be
// told and a UTF-8 text is never held decoded whole.
constexpr std::size_t piece = 1 << 16;

std::string utf8_of(char32_t c) {
    std::u16string units;
    if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
    return encode_utf8(units);
}

// Hands each piece of the texts to `take(piece, text_ends)`, in order; the number is what
// the piece counts for progress (characters, or bytes of UTF-8).
using PieceTaker = std::function<void(std::u32string_view piece, bool text_ends, std::size_t)>;
using Pieces = std::function<void(const PieceTaker& take)>;

Pieces pieces_of(const std::vector<std::u32string>& texts) {
    return [&texts](const PieceTaker& take) {
        for (const auto& text : texts) {
            if (text.empty()) take({}, true, 0);
            for (std::size_t at = 0; at < text.size(); at += piece) {
                const std::size_t size = std::min(piece, text.size() - at);
                take(std::u32string_view(text).substr(at, size), at + size == text.size(), size);
            }
        }
    };
}

Pieces pieces_of(const std::vector<std::string_view>& texts) {
    return [&texts](const PieceTaker& take) {
        for (const std::string_view text : texts) {
            if (text.empty()) take({}, true, 0);
            for (std::size_t at = 0; at < text.size();) {
                // A piece ends before a byte that begins a character, never inside one.
                std::size_t end = std::min(text.size(), at + piece);
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    ++end;
                const std::u32string decoded = decode_utf8(text.substr(at, end - at));
                take(decoded, end == text.size(), end - at);
                at = end;
            }
        }
    };
}

// The letters of the texts, folded, each that is not rarer than rare_letter_share.
std::u32string alphabet_in(const Pieces& pieces) {
    std::map<char32_t, std::uint64_t> seen;
    std::uint64_t total = 0;
    pieces([&](std::u32string_view text, bool, std::size_t) {
        for (const char32_t c : text)
            if (is_letter(c)) {
                ++seen[folded_letter(c)];
                ++total;
            }
    });
    std::u32string letters;
    for (const auto& [letter, count] : seen)
        if (count * rare_letter_share >= total) letters.push_back(letter);
    return letters;
}

std::variant<BuiltModel, std::string> build_from(std::string_view name, const Pieces& pieces,
                                                 std::size_t total,
                                                 std::optional<std::u32string> alphabet,
                                                 const BuildProgress& progress) {
    if (const auto problem = model_name_problem(name)) return *problem;
    const std::u32string letters = alphabet ? *alphabet : alphabet_in(pieces);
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
    std::size_t done = 0;
    pieces([&](std::u32string_view part, bool text_ends, std::size_t size) {
        counter.add_text(part);
        words.add_text(part, text_ends);
        done += size;
        if (progress && size > 0) progress(done, total);
    });
    BuiltModel built;
    built.letters = letters;
    for (const auto count : counter.letters().counts[0])
        built.letter_count += count;
    if (built.letter_count < least_model_letters)
        return "the text has " + with_thousands(built.letter_count) +
               " letters of its alphabet; a model needs at least " +
               with_thousands(least_model_letters) + " (about 30 pages of prose)";
    const WordCounts kept = words.counts(1);
    if (kept.words.empty())
        return "the text holds no word of 1 to " + std::to_string(longest_word) +
               " letters: a model needs running text with its words apart (a script written "
               "without spaces, or one run of letters, gives none)";
    built.words = kept.words.size();
    built.bytes = encode_model_file(name, letters, counter.spaced(), counter.letters(), kept);
    if (built.bytes.size() > most_data_file_bytes)
        return "the model would have " + with_thousands(built.bytes.size()) +
               " bytes, more than the " + with_thousands(most_data_file_bytes >> 20) +
               " MB a model file may hold; a smaller alphabet (--alphabet) gives a smaller model";
    return built;
}

}  // namespace

std::u32string alphabet_of(const std::vector<std::u32string>& texts) {
    return alphabet_in(pieces_of(texts));
}

std::variant<std::u32string, std::string> alphabet_from(std::u32string_view alphabet) {
    std::u32string letters;
    for (const char32_t c : alphabet) {
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U',') continue;
        if (!is_letter(c)) return "the alphabet holds '" + utf8_of(c) + "', which is no letter";
        const char32_t small = small_letter(c);
        if (letters.find(small) != std::u32string::npos)
            return "the alphabet holds the letter '" + utf8_of(small) + "' twice";
        letters.push_back(small);
    }
    return letters;
}

std::variant<BuiltModel, std::string> build_model(std::string_view name,
                                                  const std::vector<std::u32string>& texts,
                                                  std::optional<std::u32string> alphabet,
                                                  const BuildProgress& progress) {
    std::size_t total = 0;
    for (const auto& text : texts)
        total += text.size();
    return build_from(name, pieces_of(texts), total, std::move(alphabet), progress);
}

std::variant<BuiltModel, std::string> build_model(std::string_view name,
                                                  const std::vector<std::string_view>& utf8_texts,
                                                  std::optional<std::u32string> alphabet,
                                                  const BuildProgress& progress) {
    std::size_t total = 0;
    for (const auto text : utf8_texts)
        total += text.size();
    return build_from(name, pieces_of(utf8_texts), total, std::move(alphabet), progress);
}

}  // namespace velmar::solver
