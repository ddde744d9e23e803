// Reads arbitrary bytes as each of the solver's data files: a user's model file (.vlu, as
// crack --language-file reads it), a language table (.vlm) and a word file (.vlw), the
// latter two for the language their header names. A refusal is a std::runtime_error with a
// message; what a decoder accepts writes back, through the encoder, to a file that reads as
// the same counts, is as short as the input or shorter, and writes back to itself; and its
// counts give working models.
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "solver/alphabet.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/word_model.h"
#include "tests/fuzz/invariant.h"

namespace {

using namespace velmar::solver;

using velmar::fuzz::check;

using Bytes = std::span<const std::uint8_t>;

Bytes bytes_of(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

// The encoders take dense counts. A dense table of the largest alphabet (61 symbols, 61⁴
// counts) would cost tens of milliseconds an input, so the round trip is made up to the
// symbols of the largest built-in alphabet (Russian's 33 letters and the gap).
constexpr int densest_round_trip = 34;
// Building a model's tables costs as much, so models are built for small alphabets only.
constexpr int largest_model = 8;

NgramCounts dense(const SparseCounts& sparse) {
    NgramCounts counts;
    counts.symbols = sparse.symbols;
    counts.characters = sparse.characters;
    counts.others = sparse.others;
    std::size_t size = 1;
    for (int order = 0; order < ngram_order; ++order) {
        size *= static_cast<std::size_t>(sparse.symbols);
        counts.counts[order].assign(size, 0);
        for (const auto& [index, count] : sparse.entries[order])
            counts.counts[order][index] = count;
    }
    return counts;
}

bool same(const SparseCounts& a, const SparseCounts& b) {
    if (a.symbols != b.symbols || a.characters != b.characters || a.others != b.others)
        return false;
    for (int order = 0; order < ngram_order; ++order)
        if (a.entries[order] != b.entries[order]) return false;
    return true;
}

bool same(const TableCounts& a, const TableCounts& b) {
    return same(a.spaced, b.spaced) && same(a.letters, b.letters);
}

bool same(const WordCounts& a, const WordCounts& b) {
    return a.tokens == b.tokens && a.words == b.words;
}

// The models the solver builds from the counts score a short text to a number.
void check_models(const TableCounts& tables, const WordCounts& words, int letters) {
    if (letters > largest_model) return;
    const NgramModel spaced(tables.spaced);
    const NgramModel letters_only(tables.letters);
    check(spaced.symbols() == letters + 1 && letters_only.symbols() == letters,
          "a model of another alphabet");
    const WordModel word_model(letters, words);
    check(word_model.size() == words.words.size(), "a word model of other words");
    std::vector<std::uint8_t> codes;
    for (int i = 0; i < 12; ++i)
        codes.push_back(static_cast<std::uint8_t>(i % (letters + 1)));
    const double score = word_model.segment_score(codes.data(), static_cast<int>(codes.size()));
    check(score == score, "a word model scores NaN");
}

void check_model_file(Bytes bytes) {
    ModelFile model;
    try {
        model = decode_model_file(bytes);
    } catch (const std::runtime_error& e) {
        check(*e.what() != '\0', "a refusal without a message");
        return;
    }
    const int letters = static_cast<int>(model.letters.size());
    check(letters >= 1 && letters <= max_letters, "a model of no or too many letters");
    check(!model_name_problem(model.name), "a model of a bad name accepted");
    check_models(model.tables, model.words, letters);
    if (letters + 1 > densest_round_trip) return;
    const std::string written =
        encode_model_file(model.name, model.letters, dense(model.tables.spaced),
                          dense(model.tables.letters), model.words);
    check(written.size() <= bytes.size(), "a model file written back longer");
    const ModelFile again = decode_model_file(bytes_of(written));
    check(again.name == model.name && again.letters == model.letters &&
              same(again.tables, model.tables) && same(again.words, model.words),
          "a model file written back reads otherwise");
    check(encode_model_file(again.name, again.letters, dense(again.tables.spaced),
                            dense(again.tables.letters), again.words) == written,
          "a model file written back twice differs");
}

// The built-in language a table or word file's header names (bytes 5 and 6), else English,
// so that the decoder is asked for the language the file claims to be.
Language claimed_language(Bytes bytes) {
    if (bytes.size() < 7) return Language::english;
    const std::string code(reinterpret_cast<const char*>(bytes.data()) + 5, 2);
    return language_from_code(code).value_or(Language::english);
}

void check_table_file(Bytes bytes) {
    const Language language = claimed_language(bytes);
    TableCounts tables;
    try {
        tables = decode_table_file(bytes, language);
    } catch (const std::runtime_error& e) {
        check(*e.what() != '\0', "a refusal without a message");
        return;
    }
    const int letters = static_cast<int>(language_letters(language).size());
    check(tables.spaced.symbols == letters + 1 && tables.letters.symbols == letters,
          "a table of another alphabet accepted");
    const std::string written =
        encode_table_file(language, dense(tables.spaced), dense(tables.letters));
    check(written.size() <= bytes.size(), "a table file written back longer");
    check(same(decode_table_file(bytes_of(written), language), tables),
          "a table file written back reads otherwise");
}

void check_word_file(Bytes bytes) {
    const Language language = claimed_language(bytes);
    WordCounts words;
    try {
        words = decode_word_file(bytes, language);
    } catch (const std::runtime_error& e) {
        check(*e.what() != '\0', "a refusal without a message");
        return;
    }
    const int letters = static_cast<int>(language_letters(language).size());
    for (const auto& [word, count] : words.words)
        check(!word.empty() && count > 0 && count <= words.tokens, "a word of no letters or count");
    const std::string written = encode_word_file(language, words);
    check(written.size() <= bytes.size(), "a word file written back longer");
    const WordCounts again = decode_word_file(bytes_of(written), language);
    check(same(again, words), "a word file written back reads otherwise");
    check(encode_word_file(language, again) == written, "a word file written back twice differs");
    const WordModel model(letters, words);
    check(model.size() == words.words.size(), "a word model of other words");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes bytes(data, size);
    // The magic word tells the kinds apart, so each decoder refuses the others' files at once.
    check_model_file(bytes);
    check_table_file(bytes);
    check_word_file(bytes);
    return 0;
}
