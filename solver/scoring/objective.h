#pragma once

#include <cstdint>
#include <vector>

#include "solver/reading.h"
#include "solver/scoring/scorer.h"

namespace velmar::solver {

// A problem holds everything the objective needs about one cryptogram.
struct Problem {
    Reading reading;
    const Scorer* scorer;
    std::vector<Code> cryptogram;  // is encoded by the scorer
    // Each crib is a word the text is known to hold, encoded by the scorer; they reach the
    // search only here.
    std::vector<std::vector<Code>> cribs;
};

// The objective is the value the search raises, for one cryptogram read in one convention:
// the scorer's language and padding score with a bonus for every crib the text holds, and
// the start-position score that tells the four turns of one grille apart. It keeps the text
// it last read, so each thread owns its own.
class Objective {
public:
    // A searching objective scores for the annealer, whose padding costs at least
    // weights::search_padding_cost a character (see Scorer::score).
    enum class Use { judging, searching };

    Objective(const Problem& problem, Convention convention, Use use = Use::judging);

    // Returns the language and padding score of the text that `holes` read, with the crib
    // bonus (see weights::crib_weight).
    TextScore score(const std::vector<std::uint8_t>& holes);

    // Returns the score that tells the readings of one grille apart (see
    // Scorer::reading_score), with the crib bonus, and where the text ends.
    TextScore reading_score(const std::vector<std::uint8_t>& holes);
    double start_score(const std::vector<std::uint8_t>& holes);

    bool holds_cribs(const std::vector<std::uint8_t>& holes);

private:
    void read(const std::vector<std::uint8_t>& holes);
    bool contains(const std::vector<Code>& crib) const;
    // The most padding a text of this board may end in: less than its last block.
    int longest_padding() const;
    double crib_bonus() const;

    const Problem& problem_;
    Convention convention_;
    bool searching_;
    std::vector<Code> text_;
    std::vector<double> prefix_;
};

}  // namespace velmar::solver
