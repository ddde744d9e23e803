// The session's crack: its locks turned to the search's frame, the report's grille and
// readings turned back to the session's, and the judge of where a reading's text ends.

#include <cmath>

#include "solver/crack_doubt.h"
#include "workbench/core/sentence.h"
#include "workbench/core/session.h"

namespace velmar::workbench {

// The session holds the key as given and reads it from the convention's start; the search
// finds the key at start 0. The key turned `start` quarter turns in the convention's
// direction is the search's.
Grille Session::to_search_frame(const Grille& key, const Convention& frame) {
    return key.turned(frame.start, frame.turn);
}

Grille Session::to_key_frame(const Grille& key, const Convention& frame) {
    return key.turned(-frame.start, frame.turn);
}

// A reading of the search's key from `reading.start` in `reading.turn` reads the session's
// key from a start that many quarter turns on from the session's start, or back from it when
// the reading turns the other way.
Convention Session::to_key_frame(Convention reading, const Convention& frame) {
    const int shift = reading.turn == frame.turn ? frame.start : -frame.start;
    reading.start = (reading.start + shift) & 3;
    return reading;
}

std::optional<std::string> Session::start_crack(const CrackSettings& settings,
                                                std::function<void()> finished) {
    if (!has_cryptogram()) return sentence("there is no cryptogram to crack");
    if (cracking()) return sentence("a crack is running already");
    solver::CrackRequest request;
    request.cryptogram = cryptogram_;
    request.language = settings.language;
    request.side = side_;
    // An odd board's centre is looked for read by the convention's rule, or not cut out.
    if (has_centre()) request.centre = convention_.centre;
    request.convention = convention_;
    request.automatic = settings.automatic;
    request.limits = settings.limits;
    // A locked member is carried with its group's cells as the key turns to start 0:
    // clockwise to the next member each quarter turn, counterclockwise to the one before.
    if (!locked_groups().empty()) {
        const int shift =
            convention_.turn == analysis::Turn::clockwise ? convention_.start : -convention_.start;
        request.locked.assign(locks_.size(), -1);
        for (std::size_t g = 0; g < locks_.size(); ++g)
            if (locks_[g] >= 0) request.locked[g] = (locks_[g] + shift) & 3;
    }
    crack_.reset();
    crack_hold_.reset();
    auto started = CrackRun::start(request, std::move(finished), program_dir_);
    if (auto* refused = std::get_if<std::string>(&started)) return sentence(*refused);
    crack_frame_ = convention_;
    crack_history_.clear();
    crack_ = std::move(std::get<std::unique_ptr<CrackRun>>(started));
    return std::nullopt;
}

void Session::stop_crack() {
    if (crack_) crack_->stop();
}

CrackLive Session::poll_crack(double seconds) {
    if (!crack_) return {};
    CrackLive live = crack_->poll(seconds);
    if (live.found) {
        live.grille = to_key_frame(live.grille, crack_frame_);
        live.convention = to_key_frame(live.convention, crack_frame_);
    }
    return live;
}

std::vector<CrackSample> Session::crack_history() const {
    return crack_ ? crack_->history() : crack_history_;
}

bool Session::has_own_holes() const {
    // An odd board's centre is in no group: cut out or not, it is no hole of the user's own.
    for (int cell = 0; cell < grille_.side() * grille_.side(); ++cell)
        if (grille_.is_hole(cell) && cell != centre_cell() && !is_locked(group_of(cell)))
            return true;
    return false;
}

bool Session::finish_crack() {
    if (!crack_ || crack_->running()) return false;
    std::optional<solver::CrackReport> report = crack_->finish();
    crack_history_ = crack_->history();
    if (!report || report->side != side_ || report->grille.side() != side_) {
        crack_.reset();
        return false;
    }
    const Grille key = to_key_frame(report->grille, crack_frame_);
    std::vector<solver::CrackAlternative> alternatives = report->alternatives;
    if (alternatives.empty())
        alternatives.push_back({report->convention, report->score, report->text});
    readings_.clear();
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        // Each reading's share among them all is the confidence of the list that puts it first.
        std::vector<solver::CrackAlternative> first = alternatives;
        std::swap(first.front(), first[i]);
        const solver::CrackAlternative& a = alternatives[i];
        readings_.push_back({key, to_key_frame(a.convention, crack_frame_), a.score,
                             solver::confidence_of(first), a.text});
    }
    // A grille of the user's own is replaced only by a reading that is better and sure; it is
    // scored by the crack's own job, in the report's language, as the readings were.
    const GrilleReading& best = readings_.front();
    if (has_own_holes() && (best.key != grille_ || best.convention != convention_)) {
        Convention at_start = convention_;
        at_start.start = 0;
        CrackHold hold;
        const std::optional<double> board = crack_->job().reading_score_of(
            to_search_frame(grille_, convention_), at_start, report->language);
        if (board && *board > report->score) hold.board_score = board;
        hold.unsure = report->confidence < solver::confident_enough;
        if (hold.board_score || hold.unsure) crack_hold_ = hold;
    }
    crack_.reset();
    report_ = std::move(report);
    if (!crack_hold_) take_reading(0);
    return true;
}

void Session::take_reading(std::size_t index) {
    if (index >= readings_.size()) return;
    const GrilleReading& reading = readings_[index];
    if (reading.key.side() != side_) return;
    if (reading.key == grille_ && reading.convention == convention_) return;
    remember();
    grille_ = reading.key;
    convention_ = reading.convention;
}

std::optional<int> Session::text_length() const {
    if (side_ == 0 || !grille_.is_valid()) return std::nullopt;
    JudgeKey asked{cryptogram_, side_, convention_.centre, language_};
    if (!judged_ || *judged_ != asked) {
        judge_.reset();
        judged_ = asked;
        solver::CrackRequest request;
        request.cryptogram = cryptogram_;
        request.side = side_;
        if (has_centre()) request.centre = convention_.centre;
        request.language = language_;
        auto job = solver::CrackJob::prepare(request, program_dir_);
        if (auto* prepared = std::get_if<solver::CrackJob>(&job))
            judge_ = std::make_unique<solver::CrackJob>(std::move(*prepared));
    }
    if (!judge_) return std::nullopt;
    Convention at_start = convention_;
    at_start.start = 0;
    return judge_->text_length_of(to_search_frame(grille_, convention_), at_start);
}

}  // namespace velmar::workbench
