#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "alphabet.h"

namespace velmar::solver {

// How often each word of a corpus occurs, words spelt as letter indices of the language's
// alphabet, in byte order. What the word file keeps.
struct WordCounts {
    std::uint64_t tokens = 0;  // every word read, those left out of `words` too
    std::vector<std::pair<std::string, std::uint32_t>> words;
};

// Counts the words of running text: runs of letters, case folded, an apostrophe between
// two letters left out ("don't" is "dont", as a letters-only text spells it).
class WordCounter {
public:
    explicit WordCounter(Language language) : alphabet_(language) {}
    void add_text(std::u32string_view text);
    // The words seen at least `min_count` times.
    WordCounts counts(std::uint32_t min_count) const;

private:
    void end_word();

    Alphabet alphabet_;
    std::string word_;
    bool apostrophe_ = false;  // an apostrophe came right after the word's last letter
    std::uint64_t tokens_ = 0;
    std::unordered_map<std::string, std::uint32_t> seen_;
};

// A letters-only text read as words: the likelihood of the best way to cut it into words,
// each a word of the corpus or, at a cost, a word it never saw; the text's last word may be
// the start of a word. What tells apart the four turns of one grille, whose readings differ
// only where blocks join and where the text begins.
class WordModel {
public:
    WordModel(int letters, const WordCounts& counts);

    int letters() const { return letters_; }
    std::size_t size() const { return offsets_.size() - 1; }

    // `codes` are letter indices; a value of `letters()` or more (its top bit ignored) is
    // a character that breaks words. log10 likelihood.
    double segment_score(const std::uint8_t* codes, int length) const;

private:
    std::string_view word(std::size_t i) const {
        return std::string_view(spelling_).substr(offsets_[i], offsets_[i + 1] - offsets_[i]);
    }
    // The part of [lo, hi), words sharing their first `depth` letters, that goes on with `letter`.
    std::pair<std::size_t, std::size_t> narrow(std::size_t lo, std::size_t hi, std::size_t depth,
                                               std::uint8_t letter) const;

    int letters_;
    std::string spelling_;                   // every word's letters, one after another
    std::vector<std::uint32_t> offsets_;     // word i is spelling_[offsets_[i], offsets_[i + 1])
    std::vector<float> cost_;                // log10 probability of word i
    std::vector<std::uint64_t> cumulative_;  // counts of words before i
    std::uint64_t tokens_;
    std::vector<float> letter_cost_;  // log10 probability of each letter, for unseen words
};

// The word file of one language: a magic word, the language, the token count, then the
// words front-coded in byte order with their counts.
std::string encode_word_file(Language language, const WordCounts& counts);
// Throws std::runtime_error with a message naming what is wrong.
WordCounts decode_word_file(std::span<const std::uint8_t> bytes, Language language);

// Where the word file of `language` is, as language_table_path finds the tables.
std::filesystem::path word_file_path(Language language,
                                     const std::filesystem::path& program_dir = {});

// Loads each language's words once per process; thread-safe. Throws as decode_word_file.
const WordModel& word_model(Language language, const std::filesystem::path& program_dir = {});

}  // namespace velmar::solver
