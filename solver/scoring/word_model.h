#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "solver/alphabet.h"

namespace velmar::solver {

// Word counts say how often each word of a corpus occurs, words spelt as letter indices of
// the language's alphabet, in byte order; the word file keeps them.
struct WordCounts {
    // The tokens count every word read, those left out of `words` too.
    std::uint64_t tokens = 0;
    std::vector<std::pair<std::string, std::uint32_t>> words;
};

// A word has at most this many letters: the word list spells each word's length in a byte.
// A longer run of letters (a text without spaces, a string of one letter) is no word.
inline constexpr std::size_t longest_word = 255;
// The counter keeps at most this many different words at a time. A text with more (a large
// corpus rich in names and misprints, or random letters) loses its rarest as it goes: the
// words seen no more often than the most frequent of those left out are all left out, so
// that the count stays within a fixed memory whatever the text.
inline constexpr std::size_t most_counted_words = 1'000'000;

// Counts the words of running text: runs of letters, case folded, an apostrophe between
// two letters left out ("don't" is "dont", as a letters-only text spells it). A run of more
// than longest_word letters is left out, and is not counted as a word read.
class WordCounter {
public:
    explicit WordCounter(Language language) : alphabet_(language) {}
    // A text ends its last word; a piece of a text read in parts leaves it open.
    void add_text(std::u32string_view text, bool text_ends = true);
    // Returns the words seen at least `min_count` times.
    WordCounts counts(std::uint32_t min_count) const;

private:
    void end_word();
    void leave_out_rarest();

    Alphabet alphabet_;
    std::string word_;
    bool too_long_ = false;  // the run of letters has passed longest_word
    // The flag is set when an apostrophe came right after the word's last letter.
    bool apostrophe_ = false;
    std::uint64_t tokens_ = 0;
    // Words seen this often or less have been left out, and are left out of counts().
    std::uint32_t left_out_ = 0;
    std::unordered_map<std::string, std::uint32_t> seen_;
};

// A word model reads a letters-only text as words: it gives the likelihood of the best way
// to cut it into words, each a word of the corpus or, at a cost, a word it never saw; the
// text's last word may be the start of a word. It helps tell apart the four turns of one
// grille, whose readings differ only where blocks join and where the text begins.
class WordModel {
public:
    WordModel(int letters, const WordCounts& counts);

    int letters() const { return letters_; }
    std::size_t size() const { return offsets_.size() - 1; }

    // Returns the log10 likelihood of the best cut. `codes` are letter indices; a value of
    // `letters()` or more (its top bit ignored) is a character that breaks words.
    double segment_score(const std::uint8_t* codes, int length) const;
    // Sets `ends[e]`, for every e from 0 to `length`, to the log10 likelihood of the best cut
    // of the first e codes that ends where a word ends; only `ends[length]` may end in the
    // start of a word, as segment_score does. A whole message ends where a word does.
    void segment_scores(const std::uint8_t* codes, int length, std::vector<double>& ends) const;

private:
    std::string_view word(std::size_t i) const {
        return std::string_view(spelling_).substr(offsets_[i], offsets_[i + 1] - offsets_[i]);
    }
    // Returns the part of [lo, hi), words sharing their first `depth` letters, that goes on
    // with `letter`.
    std::pair<std::size_t, std::size_t> narrow(std::size_t lo, std::size_t hi, std::size_t depth,
                                               std::uint8_t letter) const;

    int letters_;
    std::string spelling_;                // holds every word's letters, one after another
    std::vector<std::uint32_t> offsets_;  // put word i at spelling_[offsets_[i], offsets_[i + 1])
    std::vector<float> cost_;             // holds the log10 probability of word i
    std::vector<std::uint64_t> cumulative_;  // sums the counts of the words before i
    std::uint64_t tokens_;
    // Each letter's log10 probability prices the words the corpus never had.
    std::vector<float> letter_cost_;
};

class ByteReader;

// The words as a word file and a model file hold them after their headers: the token count,
// then the words front-coded in byte order with their counts. Decoding checks each letter
// against the alphabet's letter count and throws std::runtime_error at a malformed list.
void encode_word_counts(std::string& out, const WordCounts& counts);
WordCounts decode_word_counts(ByteReader& in, int letter_count, std::size_t bytes);

// The word file of one language holds a magic word, the language, then its words.
std::string encode_word_file(Language language, const WordCounts& counts);
// Decoding throws std::runtime_error with a message naming what is wrong.
WordCounts decode_word_file(std::span<const std::uint8_t> bytes, Language language);

// The word file of a built-in `language` is found as language_table_path finds the tables; a
// loaded language's words are in its model file.
std::filesystem::path word_file_path(Language language,
                                     const std::filesystem::path& program_dir = {});

// Each language's words are loaded once per process; thread-safe. Throws as
// decode_word_file, the message naming the file.
const WordModel& word_model(Language language, const std::filesystem::path& program_dir = {});

}  // namespace velmar::solver
