#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/padding.h"
#include "solver/alphabet.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/word_model.h"

namespace velmar::solver {

// The scorer sees each character as a code: its symbol (the model's alphabet size when it
// breaks n-grams) and a flag that says whether the padding could have made it.
using Code = std::uint8_t;
inline constexpr Code padding_flag = 0x80;
inline constexpr Code symbol_mask = 0x7f;

// A text's score says how likely it is and where its padding begins.
struct TextScore {
    // The value is the log10 likelihood of the text and its padding.
    double value = 0;
    // The text length is where the padding begins, the whole length when there is none.
    int text_length = 0;
    // The end share is the probability of this end among every end the text could have, at
    // the confidence's temperature (weights::confidence_temperature); only reading_score
    // weighs the ends of a letters-only text, and says 1 otherwise.
    double end_share = 1;
};

// Returns the model a cryptogram is scored with: the spaced one when it holds a word gap (a
// transposition keeps every character), else letters only.
Variant variant_for(Language language, std::u16string_view cryptogram);

// A scorer turns a decryption into its log10 likelihood under one language's models; every
// n-gram it reads goes through NgramWalk, and its weights are in scoring_weights.h.
class Scorer {
public:
    // `spaced_model`, the language's spaced model, lets a letters-only text be read as words
    // with its gaps left out (see gapless_score); `words`, the language's words, lets it be
    // cut into words (see start_score).
    Scorer(const NgramModel& model, Language language, const NgramModel* spaced_model = nullptr,
           const WordModel* words = nullptr);

    bool spaced() const { return spaced_; }
    std::vector<Code> encode(std::u16string_view text) const;

    // Returns the likelihood of `codes` as language followed by at most `longest_padding`
    // characters of padding (a negative bound means any), the end of the language chosen where
    // it is highest. `prefix` is scratch space of length + 1 entries; it is left holding the
    // language's share of each prefix. While `searching`, the padding costs at least
    // weights::search_padding_cost a character.
    TextScore score(const Code* codes, int length, double* prefix, bool searching = false,
                    int longest_padding = -1) const;
    TextScore score(const std::vector<Code>& codes) const;

    // Returns the log10 likelihood of `codes` as language read backwards, each symbol given
    // the ones after it. Block joins are all a start position has to tell it apart, and reading
    // them both ways doubles what they tell.
    double backward_score(const Code* codes, int length) const;

    // Returns, for a letters-only text, the log10 likelihood under the spaced model of the
    // best way to put word gaps back between its letters, the text starting a word; zero
    // without a spaced model or for a spaced text. Word ends carry what a letters-only model
    // misses.
    double gapless_score(const Code* codes, int length) const;
    // Sets `ends[e]` for every e from 0 to `length` to the gapless score of the first e
    // codes; below `length` the text also ends a word there, as a whole message does.
    void gapless_scores(const Code* codes, int length, std::vector<double>& ends) const;

    // Returns what tells the four turns of one grille apart, for the text `codes` up to where
    // its padding begins: a spaced text is read forwards and backwards; a letters-only text
    // has its word gaps put back, and is cut into words.
    double start_score(const Code* codes, int length) const;

    // Returns what tells the readings of one grille apart for the whole of `codes`, padding
    // and all: the start-position score of the text with its tail of padding, and where the
    // text ends. A letters-only text followed by padding ends where a word ends.
    // While `searching`, the padding costs at least weights::search_padding_cost a character;
    // it is at most `longest_padding` characters long, as in score.
    TextScore reading_score(const Code* codes, int length, bool searching = false,
                            int longest_padding = -1) const;

    // Sets `tails[e]` for every e from 0 to `length` to the log10 likelihood of the codes
    // from e on as padding (see score), minus infinity where they cannot be, or where they are
    // more than `longest_padding` characters (when that is not negative).
    void padding_scores(const Code* codes, int length, std::vector<double>& tails,
                        bool searching = false, int longest_padding = -1) const;

    // Returns the log10 likelihood of the whole of `codes` as language, with no padding.
    double language_score(const Code* codes, int length) const;

private:
    Alphabet alphabet_;
    const NgramModel* model_;
    const NgramModel* spaced_model_;
    const WordModel* words_;
    bool spaced_;
    int symbols_;
    // The log10 share of each letter, for nulls drawn as the language's letters are.
    std::vector<double> unigram_;
    // Whether uniform nulls alone cost less than weights::search_padding_cost a letter, so
    // that while searching a tail of letters costs exactly that (see PaddingTail::add).
    bool even_search_tail_ = false;
};

}  // namespace velmar::solver
