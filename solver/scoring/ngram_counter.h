#pragma once

#include <string_view>

#include "solver/alphabet.h"
#include "solver/scoring/language_model.h"

namespace velmar::solver {

// The counter counts the n-grams of running text for both models of a language: the spaced one
// (a run of white space or '_' is one word gap, any other non-letter ends the n-grams)
// and the letters-only one (every non-letter is dropped).
class NgramCounter {
public:
    explicit NgramCounter(Language language);

    void add_text(std::u32string_view text);

    const NgramCounts& spaced() const { return spaced_.counts; }
    const NgramCounts& letters() const { return letters_.counts; }

private:
    // A run counts one model's n-grams; its history holds the symbols since the last break,
    // newest first, as many as the longest n-gram looks back.
    struct Run {
        NgramCounts counts;
        int history[ngram_order - 1] = {};
        int length = 0;  // counts the symbols since the last break, up to ngram_order - 1
        void add(int symbol);
        void end() { length = 0; }
    };

    Alphabet alphabet_;
    Run spaced_;
    Run letters_;
    bool after_gap_ = false;
};

}  // namespace velmar::solver
