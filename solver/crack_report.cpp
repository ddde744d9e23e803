// Builds the report of a crack from the grille found on the board chosen: its key, the
// text the analysis library reads with it, its readings and their confidence (see
// crack_judge.h), and the reading of any candidate for a live status.

#include <algorithm>

#include "analysis/permutation.h"
#include "solver/crack.h"
#include "solver/crack_judge.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

// A candidate's holes, one per group, tell its side: N² and m(m + 1) differ for every side.
// Boards of one side in several languages read a candidate alike, so the first of them
// serves.
const PreparedBoard* CrackJob::board_of(const Candidate& candidate) const {
    for (const PreparedBoard& board : boards_)
        if (candidate.holes.size() == static_cast<std::size_t>(board.problem.reading.groups()))
            return &board;
    return nullptr;
}

std::optional<std::string_view> CrackReport::centre() const {
    if (!grille.has_centre() || key.empty()) return std::nullopt;
    if (!grille.centre_cut()) return "none";
    return analysis::centre_name(convention.centre);
}

int CrackJob::side_of(const Candidate& candidate) const {
    const PreparedBoard* board = board_of(candidate);
    return board ? board->problem.reading.side() : 0;
}

analysis::Grille CrackJob::grille_of(const Candidate& candidate) const {
    const PreparedBoard* board = board_of(candidate);
    return board ? board->problem.reading.grille(candidate.holes) : analysis::Grille::of_size(1);
}

namespace {

// The search's holes of a valid grille given as a key at start 0, read in `convention`: the
// start is read as the key turned to start 0 (start_of is its own inverse), so that the
// convention's start is 0 afterwards.
std::vector<std::uint8_t> search_holes(const Reading& reading,
                                       const analysis::Grille& key_at_start_0,
                                       Convention& convention) {
    std::string bits(static_cast<std::size_t>(reading.cells()), '0');
    for (int c = 0; c < reading.cells(); ++c)
        if (key_at_start_0.is_hole(c)) bits[static_cast<std::size_t>(c)] = '1';
    auto holes = turned(reading.holes_from_bits(bits), start_of(convention.start, convention.turn));
    convention.start = 0;
    return holes;
}

}  // namespace

int CrackJob::text_length_of(const analysis::Grille& key_at_start_0, Convention convention) const {
    const Problem& problem = boards_.front().problem;
    const Reading& reading = problem.reading;
    if (key_at_start_0.side() != reading.side() || !key_at_start_0.is_valid())
        return static_cast<int>(cryptogram_.size());
    const Problem* read_on = &problem;
    for (const PreparedBoard& board : centre_boards_)
        if (board.language == boards_.front().language &&
            board.problem.reading.side() == reading.side() &&
            board.problem.reading.centre_cut() != reading.centre_cut())
            read_on = &board.problem;
    if (key_at_start_0.centre_cut() != read_on->reading.centre_cut())
        return static_cast<int>(cryptogram_.size());
    const auto holes = search_holes(read_on->reading, key_at_start_0, convention);
    return Objective(*read_on, convention).reading_score(holes).text_length;
}

std::optional<double> CrackJob::reading_score_of(const analysis::Grille& key_at_start_0,
                                                 Convention convention, Language language) const {
    for (const auto* boards : {&boards_, &centre_boards_})
        for (const PreparedBoard& board : *boards) {
            const Reading& reading = board.problem.reading;
            if (board.language != language || key_at_start_0.side() != reading.side()) continue;
            if (!key_at_start_0.is_valid()) return std::nullopt;
            if (key_at_start_0.centre_cut() != reading.centre_cut()) continue;
            const auto holes = search_holes(reading, key_at_start_0, convention);
            return start_scores(board.problem, {{holes, convention}}, 1).front();
        }
    return std::nullopt;
}

std::u16string CrackJob::text_of(const Candidate& candidate) const {
    const PreparedBoard* board = board_of(candidate);
    if (!board) return std::u16string(cryptogram_.size(), u' ');
    return text_read(board->problem.reading, candidate);
}

std::u16string CrackJob::text_read(const Reading& reading, const Candidate& candidate) const {
    std::u16string text(static_cast<std::size_t>(reading.length()), u' ');
    reading.read(candidate.holes, candidate.convention, cryptogram_.data(), text.data());
    return text;
}

CrackReport CrackJob::report_of(const PreparedBoard& board, const SearchResult& found) const {
    const Problem& problem = board.problem;
    CrackReport report;
    report.side = problem.reading.side();
    report.size = problem.reading.size();
    report.language = board.language;
    report.languages = ranking_;
    report.convention = found.best.convention;
    report.score = found.best.score;
    report.seconds = found.seconds;
    report.restarts = found.restarts;
    report.end = found.end;
    report.blocks = problem.reading.blocks();
    if (!found.best.holes.empty()) {
        const auto [holes, readings] = readings_of(board, found.best);
        report.convention = readings.front().convention;
        report.score = readings.front().score;
        report.grille = problem.reading.grille(holes);
        report.key = problem.reading.bits(holes);
        // The analysis library reads the text: the search's own fast reading only chose it.
        report.text = analysis::decrypt(report.grille, report.convention, cryptogram_);
        // The reading's start is the key turned to start 0 (start_of is its own inverse).
        Convention at_start_0 = report.convention;
        at_start_0.start = 0;
        const TextScore reading =
            Objective(problem, at_start_0)
                .reading_score(
                    turned(holes, start_of(report.convention.start, report.convention.turn)));
        report.text_length = reading.text_length;
        report.alternatives = readings;
        // The confidence is that of the reading and of where its text ends.
        report.reading_share = confidence_of(readings);
        report.end_share = reading.end_share;
        report.confidence = report.reading_share * report.end_share;
        // A search stopped before its stopping rule confirmed the grille may not have found
        // the likeliest one, which no reading of the grille it has can tell.
        report.confirmed = found.end == SearchEnd::agreed || found.end == SearchEnd::exhausted;
        if (!report.confirmed)
            report.confidence = std::min(report.confidence, weights::unconfirmed_confidence);
    }
    for (const auto& c : found.candidates)
        report.candidates.push_back(
            {problem.reading.bits(c.holes), text_read(problem.reading, c), c.score});
    return report;
}

}  // namespace velmar::solver
