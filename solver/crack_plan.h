#pragma once

// The plan of a crack: which boards (each candidate size in each language in doubt) it
// probes, in which conventions, and how hard, before the full search on the one chosen.

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/language_guess.h"
#include "solver/letter_gain.h"
#include "solver/scoring/objective.h"
#include "solver/search.h"

namespace velmar::solver {

// A prepared board is the cryptogram prepared for one size in one language, with the
// search's options there, and the measure its readings are compared with other boards' by.
struct PreparedBoard {
    Problem problem;
    SearchOptions options;
    Language language;
    LetterGain gain;
};

// A probe is this many restarts of an annealed size (see the definition).
extern const std::uint64_t probe_restarts;
// The probes together take at most this share of a time limit, so that the full search on
// the board chosen keeps the rest.
extern const double probe_share;

// The four conventions: both directions, each read forwards and backwards.
std::vector<Convention> all_conventions();

// The languages a run without a language tries: the likeliest, and those the letters
// leave in doubt.
std::vector<Language> languages_to_probe(const std::vector<LanguageGuess>& ranking);

// The conventions the restarts of a board take: the one asked for; with `automatic` all
// four when every key is tried (`exhaustive`), else both readings of one direction, the
// search telling the direction from the joins of the blocks (SearchOptions::either_turn).
std::vector<Convention> conventions_for(bool exhaustive, bool automatic, Convention asked);

// The options of a probe of `board`: its first restarts (the same restarts, from the same
// seed, as its full search begins with), within its share of the run's time limit over
// `boards` boards, and never past the run's `deadline`.
SearchOptions probe_options(const PreparedBoard& board, std::optional<Clock::time_point> deadline,
                            std::size_t boards);

}  // namespace velmar::solver
