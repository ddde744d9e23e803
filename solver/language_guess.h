#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "solver/alphabet.h"

namespace velmar::solver {

// A transposition keeps every letter of its message, so the letter counts of a cryptogram
// (and, in a spaced one, the share of word gaps) tell its language whatever the grille.

// The evidence for one language: the log10 likelihood of the cryptogram's symbol counts
// under the language's unigram shares, read as a mixture with its padding.
struct LanguageEvidence {
    Language language;
    double log_likelihood;
    int letters;  // the cryptogram's characters it reads as letters
};

// A guess ranks one language: its score is its posterior probability among the languages
// ranked, at the temperature weights::language_temperature for 100 letters, which grows as
// the root of the letters.
struct LanguageGuess {
    Language language;
    double score;
};

// Returns the evidence for every candidate that can write `cryptogram`, in the candidates'
// order, each read with `null_share` of its letters as uniform nulls; or, without one, with
// the padding that fits that language best, uniform nulls or those and one letter repeated
// (see weights::most_null_share and weights::repeated_padding_cost). A character that some
// candidate reads as a letter and this one cannot excludes it, unless it is one of the
// window's filler (padding_alphabet), which pads a text of any script; a candidate none of
// whose letters the cryptogram holds (one of filler alone) is excluded too. Characters that
// are no candidate's letters (digits, punctuation, white space other than word gaps) count for
// nobody. Empty when every candidate is excluded or the cryptogram holds no letter of any.
// Loads each model once (language_model); throws as it does.
std::vector<LanguageEvidence> language_evidence(std::u16string_view cryptogram,
                                                std::span<const Language> candidates,
                                                const std::filesystem::path& program_dir,
                                                std::optional<double> null_share);

// Returns the languages of `evidence` ranked by their posterior with equal priors, each
// log-likelihood divided by `temperature`, likeliest first (ties in the evidence's order).
std::vector<LanguageGuess> rank_languages(std::span<const LanguageEvidence> evidence,
                                          double temperature);

// Ranks `candidates` for `cryptogram`, likeliest first, with the weights of
// scoring_weights.h; empty as language_evidence is.
std::vector<LanguageGuess> guess_languages(std::u16string_view cryptogram,
                                           std::span<const Language> candidates,
                                           const std::filesystem::path& program_dir = {});

}  // namespace velmar::solver
