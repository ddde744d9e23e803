/*
 * Builds a language model file from running texts. Both kinds of input, decoded characters and
 * UTF-8, are wrapped as a function that hands out pieces and can be run more than once. The build
 * runs it once to find the alphabet if none was given, and again to count n-grams and words. The
 * language has to be added before that counting, because both counters are constructed from it.
 * Input that cannot give a model comes back as a message in the variant.
 */
#include "solver/scoring/language_builder.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "solver/alphabet.h"
#include "solver/scoring/data_file.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/ngram_counter.h"
#include "solver/scoring/word_model.h"
#include "text/normalization.h"
#include "text/number_text.h"
#include "text/unicode_letters.h"
#include "text/utf8.h"

namespace velmar::solver {

namespace {

// The texts are counted in pieces of this many characters or bytes, so that progress can be
// told and a UTF-8 text is never held decoded whole.
constexpr std::size_t piece = 1 << 16;

std::string utf8_of(char32_t c) {
    return text::encode_utf8(std::u32string_view(&c, 1));
}

// Hands each piece of the texts to `take(piece, text_ends)`, in order; the number is what
// the piece counts for progress (characters, or bytes of UTF-8).
using PieceTaker = std::function<void(std::u32string_view piece, bool text_ends, std::size_t)>;
using Pieces = std::function<void(const PieceTaker& take)>;

// The returned function refers to `texts` and does not copy it, so it must not be kept longer than
// the vector.
Pieces pieces_of(const std::vector<std::u32string>& texts) {
    return [&texts](const PieceTaker& take) {
        for (const auto& text : texts) {
            // The loop below does not run for an empty text, so this call is what reports its end.
            if (text.empty()) take({}, true, 0);
            for (std::size_t at = 0; at < text.size(); at += piece) {
                const std::size_t size = std::min(piece, text.size() - at);
                take(std::u32string_view(text).substr(at, size), at + size == text.size(), size);
            }
        }
    };
}

// Where the piece of UTF-8 text from `at` ends: before an ASCII character, which is a
// starter that composes with nothing before it, so that the pieces in NFC are the text in
// NFC; in a long stretch without one (a script written without spaces), before the first
// character after the piece's length.
std::size_t piece_end(std::string_view text, std::size_t at) {
    const auto is_ascii = [&](std::size_t i) { return static_cast<unsigned char>(text[i]) < 0x80; };
    const auto continues = [&](std::size_t i) {
        return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    // The usual cut is 65536 bytes on, and the search for an ASCII byte goes at most 4096 bytes
    // further. From at = 0 in a long text, it looks at bytes 65536 to 69631.
    std::size_t end = std::min(text.size(), at + piece);
    const std::size_t farthest = std::min(text.size(), end + piece / 16);
    std::size_t ascii = end;
    while (ascii < farthest && !is_ascii(ascii))
        ++ascii;
    // The second test accepts the end of the text as a cut, although no ASCII byte was found
    // there.
    if (ascii < farthest || ascii == text.size()) return ascii;
    // Continuation bytes have the form 10xxxxxx. Skipping them keeps a character's bytes in one
    // piece, where a cut inside it would make the decoder replace both halves.
    while (end < text.size() && continues(end))
        ++end;
    return end;
}

Pieces pieces_of(const std::vector<std::string_view>& texts) {
    return [&texts](const PieceTaker& take) {
        for (const std::string_view whole : texts) {
            if (whole.empty()) take({}, true, 0);
            for (std::size_t at = 0; at < whole.size();) {
                // The end lies beyond `at` whenever bytes remain, so the loop always moves on.
                const std::size_t end = piece_end(whole, at);
                const std::u32string decoded =
                    text::nfc(text::decode_utf8_replacing(whole.substr(at, end - at)));
                // The size passed is that of the undecoded bytes, since the total for UTF-8 texts
                // is in bytes too; the decoded length would leave progress short of it.
                take(decoded, end == whole.size(), end - at);
                at = end;
            }
        }
    };
}

// The letters of the texts, folded, each that is not rarer than rare_letter_share.
std::u32string alphabet_in(const Pieces& pieces) {
    // An ordered map, so that the letters come out in code point order without sorting.
    std::map<char32_t, std::uint64_t> seen;
    std::uint64_t total = 0;
    pieces([&](std::u32string_view part, bool, std::size_t) {
        for (const char32_t c : part)
            if (text::is_letter(c)) {
                // Counting folded letters lets the forms of one letter share a count, so a form
                // that is rare by itself does not fall under the threshold alone.
                ++seen[text::folded_letter(c)];
                ++total;
            }
    });
    std::u32string letters;
    // Multiplying avoids the rounding of a division. Among 50,000 letters, one seen 5 times stays
    // (5 * 10,000 = 50,000) and one seen 4 times is left out.
    for (const auto& [letter, count] : seen)
        if (count * rare_letter_share >= total) letters.push_back(letter);
    return letters;
}

// The checks run in order of cost: the name before any text is read, the alphabet before counting,
// the amounts of letters and words after it, and the file size only once the model is encoded.
std::variant<BuiltModel, std::string> build_from(std::string_view name, const Pieces& pieces,
                                                 std::size_t total,
                                                 std::optional<std::u32string> alphabet,
                                                 const BuildProgress& progress,
                                                 std::uint64_t least_letters) {
    if (const auto problem = model_name_problem(name)) return *problem;
    // Finding the alphabet takes a full extra pass over the texts, which is not reported to
    // `progress`.
    const std::u32string letters = alphabet ? *alphabet : alphabet_in(pieces);
    if (letters.empty()) return std::string("the text holds no letters");
    if (letters.size() > static_cast<std::size_t>(max_letters))
        return "the text's alphabet has " + std::to_string(letters.size()) +
               " letters, more than the " + std::to_string(max_letters) +
               " a model can hold; --alphabet says which to keep";
    Language language = Language::english;
    try {
        // A refusal by add_language arrives as an exception and is turned into a message here, so
        // that callers handle it like the other problems.
        language = add_language(std::string(name), letters, {});
    } catch (const std::invalid_argument& e) {
        return std::string(e.what());
    }
    NgramCounter counter(language);
    WordCounter words(language);
    std::size_t done = 0;
    pieces([&](std::u32string_view part, bool text_ends, std::size_t size) {
        counter.add_text(part);
        // text_ends lets the word counter tell the end of a text from a mere cut between pieces,
        // which may fall inside a word.
        words.add_text(part, text_ends);
        done += size;
        // An empty text adds nothing to `done`, so it causes no report.
        if (progress && size > 0) progress(done, total);
    });
    BuiltModel built;
    built.letters = letters;
    for (const auto count : counter.letters().counts[0])
        built.letter_count += count;
    // Only letters that were counted matter here, so a long text can still fail if little of it is
    // in the given alphabet. The remark about pages fits only the default minimum and is left out
    // for another one.
    if (built.letter_count < least_letters)
        return "the text has " + text::with_thousands(built.letter_count) +
               " letters of its alphabet; a model needs at least " +
               text::with_thousands(least_letters) +
               (least_letters == least_model_letters ? " (about 30 pages of prose)" : "");
    const WordCounts kept = words.counts(1);
    if (kept.words.empty())
        return "the text holds no word of 1 to " + std::to_string(longest_word) +
               " letters: a model needs running text with its words apart (a script written "
               "without spaces, or one run of letters, gives none)";
    built.words = kept.words.size();
    built.bytes = encode_model_file(name, letters, counter.spaced(), counter.letters(), kept);
    // This is the same limit that read_whole_file applies by default, so a larger model could be
    // written but not loaded again. The shift turns the bytes into the 256 MB shown in the
    // message.
    if (built.bytes.size() > most_data_file_bytes)
        return "the model would have " + text::with_thousands(built.bytes.size()) +
               " bytes, more than the " + text::with_thousands(most_data_file_bytes >> 20) +
               " MB a model file may hold; a smaller alphabet (--alphabet) gives a smaller model";
    return built;
}

}  // namespace

std::u32string alphabet_of(const std::vector<std::u32string>& texts) {
    return alphabet_in(pieces_of(texts));
}

std::variant<std::u32string, std::string> alphabet_from(std::u32string_view alphabet) {
    std::u32string letters;
    // A letter typed with its accent as a separate mark is the one letter.
    for (const char32_t c : text::nfc(alphabet)) {
        // Separators are optional: "a, b, c" and "abc" give the same alphabet. Input of separators
        // alone gives an empty alphabet, which build_from refuses.
        if (c == U' ' || c == U'\t' || c == U'\n' || c == U',') continue;
        if (!text::is_letter(c))
            return "the alphabet holds '" + utf8_of(c) + "', which is no letter";
        // The letter is made small before the search for duplicates, so "A a" is refused as the
        // same letter given twice.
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
    // The total is in characters, the unit in which pieces_of counts these texts, so progress ends
    // exactly at it.
    std::size_t total = 0;
    for (const auto& text : texts)
        total += text.size();
    return build_from(name, pieces_of(texts), total, std::move(alphabet), progress, least_letters);
}

std::variant<BuiltModel, std::string> build_model(std::string_view name,
                                                  const std::vector<std::string_view>& utf8_texts,
                                                  std::optional<std::u32string> alphabet,
                                                  const BuildProgress& progress,
                                                  std::uint64_t least_letters) {
    // Here the total is in bytes, matching the byte sizes the UTF-8 pieces report.
    std::size_t total = 0;
    for (const auto text : utf8_texts)
        total += text.size();
    return build_from(name, pieces_of(utf8_texts), total, std::move(alphabet), progress,
                      least_letters);
}

}  // namespace velmar::solver
