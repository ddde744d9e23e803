#pragma once

#include <cmath>

#include "engine/padding.h"
#include "solver/portable_math.h"

// Every weight of the solver's objective lives here, each with the figure or the benchmark
// case that chose it, so that the next person can rerun it. The n-gram costs themselves come
// from the language tables (language_model.h); these weights say how the rest is mixed in.
namespace velmar::solver::weights {

// A crib found anywhere in the text adds this much per letter to the text's score, enough
// to prefer a text that holds it without drowning the language score. No benchmark or
// figure was recorded when it was chosen: it came with the first version of the solver.
inline constexpr double crib_weight = 1.5;

// A text shorter than its blocks is filled up at its end, in one of the usual ways: random
// letters (nulls) drawn uniformly or as the language's letters fall, one letter repeated, or
// the window's filler. The tail is scored as the likeliest of them, and none is tuned: each
// is the chance of the tail under that way of drawing it. The window draws each of its 36
// characters uniformly, so each costs log10(1/36).
inline const double padding_cost =
    portable::log10(1.0 / static_cast<double>(velmar::padding_alphabet.size()));
// A text with a tail of padding pays this once, whatever the tail's length, for two things.
// For choosing one of the four kinds: log10(0.25). And for having padding at all, -1.9:
// else a window of running text, which fills its blocks, ends in "nulls" wherever its last
// letters read badly, and its wrong readings, garbled at their ends, gain most from that. On
// 20 held-out English windows at N = 10 (goals_bench n10_en_windows 20) the -1.9 raised the
// solved share from 75 % to 90 %, with no text end wrong instead of 3; on 40 messages with
// nulls at N = 6 it changed little (62.5 % solved against 65 %, the key right in 97.5 %
// against 95 %).
inline const double padding_tail_cost = portable::log10(0.25) + -1.9;

// While the annealer searches, padding costs at least this much a character: about what the
// language model gives letters in a random order, so that a poor reading is scored as
// language, not taken for padding (which collapsed the text to its first few dozen letters
// and solved 0 of 3 English messages with nulls at N = 10 in 40 s), while a good one still
// leaves its nulls to the padding. -2.0 solved 5 of 6 (seeds 4..9, median 2.3 s); -2.4 the
// same 5 in a median of 8.2 s.
inline constexpr double search_padding_cost = -2.0;

// The confidence of a crack is the posterior of its reading among the readings of the grille
// found, their start-position scores taken as log10 likelihoods divided by this temperature:
// the models are not the language, and their differences overstate how sure they are. It
// was fitted to the readings of held-out English windows at N = 10 (goals_bench
// n10_en_windows): the log-likelihood of the true reading was highest at 4 over the first 14,
// and at 3 over 40, with 2 and 4 a little lower. The same temperature weighs where a text ends
// (Scorer::reading_score), which no figure has fitted yet.
inline constexpr double confidence_temperature = 4.0;
// A grille the search found before its restarts agreed on it (a time limit, a restart limit,
// a stop request) is as likely wrong as right: no restart but one confirmed it. Of 20
// English messages with nulls at N = 10, the two searches that met the time limit had wrong
// grilles read with confidences 0.99996 and 0.61 among their own readings.
inline constexpr double unconfirmed_confidence = 0.5;

// The start-position score of a letters-only text adds the word cut (WordModel) at this
// weight to the gaps put back (Scorer::gapless_score). The two agree on most texts, and
// together they pick the right turn of the right grille more often than either alone:
// `solver_bench DIR turns` (held-out text at N = 10, 600 passages each) gave English 91 %
// against 88 % and 90 %, German 92 % against 88 % and 90 %, Russian 88 % against 85 % and 82 %.
inline constexpr double word_weight = 0.45;

// A word the corpus never had costs this much for being one, and per letter its letter's
// share and the penalty below; it may be at most this long. They were tuned on held-out
// English so that cuts of a text that make up words are worth less than the corpus's rarer
// words, while a name or a word form the corpus lacks still reads as a word. The case and the
// figures of that tuning were not recorded.
inline constexpr double unseen_word_cost = -3.0;
inline constexpr double unseen_letter_penalty = -0.3;
inline constexpr int longest_unseen_word = 12;
// A character that is not a letter ends a word at this cost. Every reading of one
// cryptogram holds the same such characters, so the value cannot change which reading wins;
// it was set with the costs above.
inline constexpr double word_break_cost = -3.0;

// A character outside the alphabet takes its share of the corpus, but never less than one
// in a thousand (the share when the corpus had none), spread over about thirty kinds of
// such characters. These are estimates of punctuation, not tuned figures; nothing was
// recorded about them beyond that.
inline constexpr double other_share_floor = 1e-3;
inline constexpr double other_kinds = 30.0;

// The language of a cryptogram is guessed from its letter counts (guess_languages), read as
// a mixture of the language and its padding: uniform nulls, or those and one letter repeated,
// their shares fitted to each language, together at most this much. Over held-out messages of
// all eight languages padded with nulls (language_bench /work/heldout: 500 trials per language
// at each of 400 and 100 letters), a fitted share of uniform nulls guessed 98.6 % right at 400
// letters and 87.0 % at 100, against 98.0 % and 85.2 % with no nulls, and 98.2 % and 86.6 %
// with a fixed 5 %.
inline constexpr double most_null_share = 0.5;
// The repeated letter is the likelier padding only when it gains this much (log10) over the
// nulls alone: the choice of the letter and one more fitted share. In the trials above, with
// 100 more per language and board padded with 'X', a gain of 4 left the null trials at 98.6 %
// and 87.0 % and raised the 'X' ones from 91.0 % to 98.1 % at 400 letters and from 73.4 % to
// 85.6 % at 100; 1.4 (the choice of the letter alone) and 3 cost the null trials 0.1 to 0.7
// points at 100 letters, and no repeated letter at all gave the first figures.
inline constexpr double repeated_padding_cost = -4.0;
// The posterior of a guessed language divides the log-likelihoods by this temperature at 100
// letters, and by more as the root of the letters: the unigrams are not the text, and their
// differences grow with its length faster than the evidence does. In the same null trials the
// mean log10 loss of the true language's posterior was lowest with a fixed temperature at 1 for
// 100 letters (0.160) and at 2 for 400 (0.031); this one gives 0.159 and 0.032.
inline constexpr double language_temperature = 1.25;

}  // namespace velmar::solver::weights
