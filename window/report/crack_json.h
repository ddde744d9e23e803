#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <string_view>
#include <vector>

#include "analysis/conventions.h"
#include "solver/crack.h"

namespace velmar::report {

// The crack report as one JSON object: key, text, size, language, turn, reverse, score,
// seconds, restarts, text_length, blocks, confidence, alternatives, languages (only when
// `language_told`, the request having named no language) and, up to the largest size searched
// exhaustively, candidates.
QJsonObject crack_json(const solver::CrackReport& report, bool language_told);

// Every reading of the grille found, best first, each as {start, turn, reverse, score, text}.
QJsonArray alternatives_json(const std::vector<solver::CrackAlternative>& alternatives);
// The languages the cryptogram's letters ranked, likeliest first, each as {language, score}.
QJsonArray languages_json(const std::vector<solver::LanguageGuess>& ranking);

// A language's code ("en"), or the name of a model file's language.
QString language_text(solver::Language language);
// "clockwise" or "counterclockwise".
QString turn_text(analysis::Turn turn);
// A text for JSON. Only a decrypted text can hold a surrogate without its other half: the
// grille moves single 16-bit characters, so a hand-made cryptogram with a character outside
// the Basic Multilingual Plane can come out with the pair's halves apart. Such a half becomes
// U+FFFD instead of refusing the whole text: the reader sees every other character, and the
// text keeps one character per cell read.
QString json_text(std::u16string_view text);

}  // namespace velmar::report
