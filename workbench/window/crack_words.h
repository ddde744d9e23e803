#pragma once

// The words and numbers the window writes of a crack, in one place, so that the plot's
// caption, the status line, the readings list and the messages write each number alike and
// name each reading alike, with the command line's words for how sure the answer is.

#include <QString>
#include <cstdint>
#include <vector>

#include "solver/crack.h"
#include "workbench/core/session.h"

namespace velmar::workbench::crack_words {

// "1 restart", "6 restarts".
QString restarts(std::uint64_t count);
// "-234.996": a score as the window writes it everywhere.
QString score(double value);
// "5.6 s".
QString seconds(double value);
// "0.50": a probability as the command line writes it, rounded down.
QString probability(double value);

// "start 1, clockwise, forwards": a reading named by its convention, the start counted from
// the key on the board, as the command line counts it from the key it prints.
QString reading_name(const Convention& convention);

// "confidence 0.50 (reading's share 1.00, end's share 1.00, not confirmed)": the report's
// confidence and the parts it is the product of.
QString confidence(const solver::CrackReport& report);

// Below the command line's bar, what is in doubt, in the words of its warning (the runner-up
// named as its row in the readings list names it); empty for a confident report.
QString doubt(const solver::CrackReport& report, const std::vector<GrilleReading>& readings);

}  // namespace velmar::workbench::crack_words
