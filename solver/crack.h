#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analysis/turning_grille.h"
#include "solver/alphabet.h"
#include "solver/crack_plan.h"
#include "solver/language_guess.h"
#include "solver/scoring/language_model.h"
#include "solver/search.h"
#include "solver/stop_token.h"

namespace velmar::solver {

// A crack passes these stages, each in its own file: the request is checked
// (crack_request.cpp), the cryptogram's candidate boards are found (analysis's
// candidate_boards.h), the plan says which boards, languages and conventions are probed and
// how hard (crack_plan.h), the probes and the full search run (crack_probes.cpp, over
// search.h), the judge chooses the likeliest board and weighs the readings of the grille
// found (crack_judge.h), and the report is built (crack_report.cpp).

// A crack request says what to crack and how; CrackJob::prepare checks it.
struct CrackRequest {
    std::u16string cryptogram;  // may hold white space, which is left out
    // Without a language it is told from the cryptogram's letters among those built in; when
    // the letters leave doubt, the likeliest is probed first: a grille its probe confirms is
    // read in the others in doubt, else each is probed and the best reading's is searched.
    std::optional<Language> language;
    // Without a side the search tries every candidate board (analysis::candidate_boards) and
    // reports the likeliest. A size N asks for the side 2N; given both, they must agree.
    std::optional<int> side;
    std::optional<int> size;
    // On a board of odd side, the position a cut-out centre is read in: with one, the search
    // tries that rule and a centre not cut out; without, both rules and not cut out.
    std::optional<analysis::Centre> centre;
    // The convention is the one tried unless `automatic`; its start is ignored, as the key
    // is found at start position 0.
    Convention convention;
    bool automatic = false;  // tries both directions and both readings
    // The limits hold for the whole run, its probes and its full search together.
    SearchLimits limits;
    std::vector<std::u16string> cribs;
    // The locked groups (see SearchOptions::locked): empty for none, else one entry for each
    // of the groups of the side given (N² on an even board, m(m + 1) on an odd one), which
    // locks need. The report's key keeps them, and
    // its convention's start tells the reading.
    std::vector<int> locked;
};

// A crack candidate is one entry of an exhaustive search's short list.
struct CrackCandidate {
    std::string key;  // is written in bits, at start position 0
    std::u16string text;
    double score = 0;
};

// An alternative is one way of reading the grille found: another start position of the same
// key, and with `automatic` another direction or reading, with the text it gives.
struct CrackAlternative {
    // The start is counted from the reported key: without locks, start 0 in the reported
    // direction and reading is the reported text; with locks the key is not turned, and the
    // reported reading's start is the report's.
    Convention convention;
    double score = 0;
    std::u16string text;
};

// Where a crack that a stop request ended can go on from (CrackJob::resume): the board its
// search was on and the restarts that search completed, from restart 0.
struct CrackResumePoint {
    std::size_t board = 0;  // in the job's order of boards
    std::vector<Candidate> completed;
    // In a run of several boards: the probe of this board, whose reading the run keeps when
    // the search finds none better, and whether a probe confirmed a grille of this size,
    // which is then read in each language of the size.
    std::optional<SearchResult> probe;
    bool size_confirmed = false;
};

// A crack report holds what the search found, as the command line prints it.
struct CrackReport {
    analysis::Grille grille = analysis::Grille::of_size(1);
    std::string key;
    // The text is the whole decryption, padding included.
    std::u16string text;
    int side = 0;
    int size = 0;  // N on an even board, 0 on an odd one
    Language language = Language::english;
    // How the cryptogram's letters ranked the built-in languages, likeliest first, when the
    // request gave none; empty when it did.
    std::vector<LanguageGuess> languages;
    // The cryptogram is this many blocks of S² characters, each written through the grille.
    int blocks = 1;
    Convention convention;
    double score = 0;
    double seconds = 0;
    std::uint64_t restarts = 0;
    int text_length = 0;
    // Every reading of the grille found, best first; the first is the reported one.
    std::vector<CrackAlternative> alternatives;
    // The confidence is the product of the judge's parts, each a probability: the reading
    // among the alternatives (reading_share) and the text's end (text_length) among the ends
    // the text could have (end_share). A search stopped before its stopping rule confirmed
    // the grille caps it at weights::unconfirmed_confidence.
    double confidence = 1;
    double reading_share = 1;
    double end_share = 1;
    bool confirmed = true;
    // Only an exhaustive search (N <= 3) lists candidates.
    std::vector<CrackCandidate> candidates;
    SearchEnd end = SearchEnd::agreed;
    // Where the run can go on from, when a stop request ended the search of one board (the
    // only one, or the one the probes chose); empty when the run ended otherwise or was
    // stopped while it probed. It is not printed.
    std::optional<CrackResumePoint> resume_point;

    // "first" or "last" for a cut-out centre, "none" for one not cut out; none on an even
    // board or before a grille is found.
    std::optional<std::string_view> centre() const;
};

// A crack job holds a cryptogram checked and ready for the search.
class CrackJob {
public:
    // Returns a clear message when the cryptogram cannot be a grille's (no letters, a length
    // that is not whole blocks of the size) or a crib cannot be in it. The language table is
    // loaded here (from beside `program_dir` when installed); a table that cannot be read
    // gives a message too.
    static std::variant<CrackJob, std::string> prepare(
        const CrackRequest& request, const std::filesystem::path& program_dir = {});

    // The sides the run tries, likeliest first: the one asked for, or every one that fits.
    std::vector<int> sides() const;
    // The languages the run tries, likeliest first: the one asked for, or those the
    // cryptogram's letters leave in doubt.
    std::vector<Language> languages() const;
    // A run with several sizes probes each with a few restarts, then searches the one whose
    // best reading scores highest; the time limit holds for the whole run, and a stop request
    // ends it with the best reading of any size so far.
    CrackReport run(StopToken stop, SearchProgress* progress = nullptr) const;
    // Goes on with a run of this job that a stop request ended, `stopped` being its report (or
    // a resumed run's), from the restarts its search completed, and ends where the run would
    // have ended without the stop: on one thread, with the same key, text, score and
    // restarts. A report that ended otherwise is given back as it is. A run stopped while it
    // probed its boards has no resume point and starts over, as an exhaustive search (N <= 3)
    // does, which has no restarts to keep. The time limit counts again from the resumed run's
    // start. Throws std::invalid_argument when the resume point is not of this job's boards.
    CrackReport resume(const CrackReport& stopped, StopToken stop,
                       SearchProgress* progress = nullptr) const;
    // Returns the side a candidate was read at, its grille (as a key at start position 0)
    // and the text it reads, for a live status.
    int side_of(const Candidate& candidate) const;
    analysis::Grille grille_of(const Candidate& candidate) const;
    std::u16string text_of(const Candidate& candidate) const;
    // The text `candidate` reads on `reading`.
    std::u16string text_read(const Reading& reading, const Candidate& candidate) const;
    // Returns where the text that a valid grille of the first board's size reads in
    // `convention` ends, the padding after it, as the report's text_length is found (in the
    // first language tried). A grille that is not valid there reads no padding: the whole
    // cryptogram's length.
    int text_length_of(const analysis::Grille& key_at_start_0, Convention convention) const;
    // Returns the score a valid grille of the report's size reads with in `convention` on the
    // board of `language`, as the report's alternatives are scored, so that a grille found
    // elsewhere (the one a user mended) can be weighed against the crack's; none when the
    // grille is not valid at a size of that language's boards.
    std::optional<double> reading_score_of(const analysis::Grille& key_at_start_0,
                                           Convention convention, Language language) const;

private:
    // The models of one language that a cryptogram needs.
    struct Models {
        Language language;
        const NgramModel* model;
        const NgramModel* spaced_model;  // only for a letters-only cryptogram
        const WordModel* words;          // only for a letters-only cryptogram
    };

    CrackJob(const CrackRequest& request, const std::vector<Models>& models,
             std::u16string cryptogram, const std::vector<int>& sides,
             std::vector<LanguageGuess> ranking);

    // Returns the board a candidate was read on, or null for no candidate.
    const PreparedBoard* board_of(const Candidate& candidate) const;
    // Returns the found grille's holes turned to the best reading (left as found with locks),
    // and every reading of them (each start position, and with `automatic` each direction and
    // reading), best first.
    std::pair<std::vector<std::uint8_t>, std::vector<CrackAlternative>> readings_of(
        const PreparedBoard& board, const Candidate& found) const;
    CrackReport report_of(const PreparedBoard& board, const SearchResult& found) const;
    // Returns the report of `found` on `board`; when a probe confirmed the size's grille
    // (`size_confirmed`), it is read on the board of the size whose language reads it best.
    CrackReport report_read(const PreparedBoard& board, const SearchResult& found,
                            bool size_confirmed) const;
    // Returns the report of `found` on `board` of odd side, its grille read with the centre
    // in each way the request leaves open, the likeliest of them.
    CrackReport read_centre(const PreparedBoard& board, const SearchResult& found) const;
    // Searches the board of `from` on from the restarts it completed, within `limits`,
    // keeps the probe's reading when the search finds none better, and reports; the report's
    // seconds count from `started` (without it, the search's own). A stop request leaves in
    // the report where to go on from.
    CrackReport search_on(const CrackResumePoint& from, const SearchLimits& limits,
                          std::optional<Clock::time_point> started, StopToken stop,
                          SearchProgress* progress) const;

    std::u16string cryptogram_;
    // One scorer for each language tried.
    std::vector<std::unique_ptr<Scorer>> scorers_;
    // One board for each language and side tried: the likeliest language first, each
    // language's sides in the order of the candidate boards. On an odd side the board reads
    // the centre cut out in the rule asked for (first without one).
    std::vector<PreparedBoard> boards_;
    // The other ways of reading an odd board's centre, each a board like its own in
    // boards_ but for the centre: the grille found there is settled on each, and the
    // likeliest reading reported (see CrackJob::report_read).
    std::vector<PreparedBoard> centre_boards_;
    std::vector<LanguageGuess> ranking_;
    // The conventions whose readings the report lists.
    std::vector<Convention> readings_;
};

// Returns the probability of the first of `readings` (sorted best first) among them all.
double confidence_of(const std::vector<CrackAlternative>& readings);

}  // namespace velmar::solver
