/*
 * Turns a set of holes into a score: each public call first decrypts the cryptogram into the
 * shared buffer text_, then the scorer and the crib search work on that buffer. The crib helpers
 * therefore see whatever was read last, so a read must come before them. Because calls overwrite
 * the buffers, one object cannot serve two threads at once.
 */
#include "solver/scoring/objective.h"

#include <algorithm>

#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

// Keeps a reference to the problem, which must outlive this object. The prefix buffer has one more
// entry than the text, for the empty prefix.
Objective::Objective(const Problem& problem, Convention convention, Use use)
    : problem_(problem),
      convention_(convention),
      searching_(use == Use::searching),
      text_(static_cast<std::size_t>(problem.reading.length())),
      prefix_(text_.size() + 1) {}

void Objective::read(const std::vector<std::uint8_t>& holes) {
    problem_.reading.read(holes, convention_, problem_.cryptogram.data(), text_.data());
}

TextScore Objective::score(const std::vector<std::uint8_t>& holes) {
    read(holes);
    TextScore s = problem_.scorer->score(text_.data(), static_cast<int>(text_.size()),
                                         prefix_.data(), searching_, longest_padding());
    // Added after the scorer has chosen the text's end, so cribs never move text_length.
    s.value += crib_bonus();
    return s;
}

TextScore Objective::reading_score(const std::vector<std::uint8_t>& holes) {
    read(holes);
    TextScore s = problem_.scorer->reading_score(text_.data(), static_cast<int>(text_.size()),
                                                 searching_, longest_padding());
    s.value += crib_bonus();
    return s;
}

double Objective::start_score(const std::vector<std::uint8_t>& holes) {
    return reading_score(holes).value;
}

int Objective::longest_padding() const {
    // A sender pads the last block only, and a block that holds no text is never sent.
    return problem_.reading.text_cells() - 1;
}

double Objective::crib_bonus() const {
    double bonus = 0;
    // A crib counts once however often it occurs: six letters add 1.5 * 6 = 9.
    for (const auto& crib : problem_.cribs)
        if (contains(crib)) bonus += weights::crib_weight * static_cast<double>(crib.size());
    return bonus;
}

bool Objective::holds_cribs(const std::vector<std::uint8_t>& holes) {
    read(holes);
    // True when there are no cribs.
    return std::all_of(problem_.cribs.begin(), problem_.cribs.end(),
                       [&](const auto& crib) { return contains(crib); });
}

bool Objective::contains(const std::vector<Code>& crib) const {
    // The padding flag does not change the letter a code is.
    auto same = [](Code a, Code b) { return (a & symbol_mask) == (b & symbol_mask); };
    return std::search(text_.begin(), text_.end(), crib.begin(), crib.end(), same) != text_.end();
}

}  // namespace velmar::solver
