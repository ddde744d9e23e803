#pragma once

#include <string>
#include <vector>

#include "analysis/conventions.h"
#include "solver/crack.h"
#include "toolkit/json.h"

namespace velmar::toolkit {

// The crack report as one JSON object: key, text, size, language, turn, reverse, score,
// seconds, restarts, text_length, blocks, confidence, alternatives, languages (only when
// `language_told`, the request having named no language) and, up to the largest size searched
// exhaustively, candidates.
Json crack_json(const solver::CrackReport& report, bool language_told);

// Every reading of the grille found, best first, each as {start, turn, reverse, score, text}.
Json alternatives_json(const std::vector<solver::CrackAlternative>& alternatives);
// The languages the cryptogram's letters ranked, likeliest first, each as {language, score}.
Json languages_json(const std::vector<solver::LanguageGuess>& ranking);

// A language's code ("en"), or the name of a model file's language.
std::string language_text(solver::Language language);
// "clockwise" or "counterclockwise".
std::string turn_text(analysis::Turn turn);

}  // namespace velmar::toolkit
