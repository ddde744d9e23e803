#pragma once

namespace velmar::solver {

// The score of what cannot be: a padding tail no kind of padding could have made, a prefix
// no run of words reaches, a candidate not yet found. Every score is a log10 likelihood
// and takes a value below every one a text can have, which lies within some millions of
// zero.
//
// It is finite rather than minus infinity because it is also a value that is read and
// passed on: a candidate that was never found keeps it as its score, which is shown and
// written to the JSON report (where minus infinity has no number), and scores are
// subtracted from one another before exp or pow (where minus infinity less minus infinity
// gives NaN). Being finite costs nothing in the sums: any real cost added to it is far
// below half of its last digit, so the sum rounds back to it exactly and a comparison
// with `== impossible_score` still tells it after a cost has been added.
inline constexpr double impossible_score = -1e300;

}  // namespace velmar::solver
