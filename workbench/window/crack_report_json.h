#pragma once

#include <QByteArray>

#include "crack.h"

namespace velmar::workbench {

// The report as the command line's crack --json writes it: key, text, size, language, turn,
// reverse, score, seconds, restarts, text_length, blocks, confidence, the alternatives, the
// languages' ranking when the language was told from the letters, and the candidates of an
// exhaustive search. One compact line.
QByteArray crack_report_json(const solver::CrackReport& report, bool language_told);

}  // namespace velmar::workbench
