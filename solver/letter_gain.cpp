#include "solver/letter_gain.h"

#include <random>

#include "engine/random_source.h"

namespace velmar::solver {

namespace {

// Three shuffles put the random order's score within a few tenths of a unit of its mean on
// a board of 36 characters, and far closer on longer ones.
constexpr int shuffles = 3;

double language_score(const Problem& problem, const std::vector<Code>& text) {
    return problem.scorer->language_score(text.data(), static_cast<int>(text.size()));
}

}  // namespace

LetterGain::LetterGain(const Problem& problem) {
    if (problem.cryptogram.empty()) return;
    std::vector<Code> text = problem.cryptogram;
    std::mt19937_64 generator(0x5eed);
    double sum = 0;
    for (int i = 0; i < shuffles; ++i) {
        velmar::shuffle(text.begin(), text.end(), generator);
        sum += language_score(problem, text);
    }
    random_order_ = sum / shuffles;
}

double LetterGain::of(const Problem& problem, const std::vector<std::uint8_t>& holes,
                      Convention convention) const {
    if (problem.cryptogram.empty()) return 0;
    std::vector<Code> text(static_cast<std::size_t>(problem.reading.length()));
    problem.reading.read(holes, convention, problem.cryptogram.data(), text.data());
    return (language_score(problem, text) - random_order_) /
           static_cast<double>(problem.cryptogram.size());
}

}  // namespace velmar::solver
