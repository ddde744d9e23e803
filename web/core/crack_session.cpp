#include "web/core/crack_session.h"

#include <emscripten.h>

#include <chrono>

#include "analysis/key_notation.h"
#include "solver/stop_token.h"
#include "toolkit/crack_json.h"
#include "toolkit/refusal.h"
#include "web/core/actions.h"

// Hands the page the progress, runs the calls that came while the crack ran (here, on top of
// the crack's stack: the module takes no call while the stack is unwound), lets the worker's
// event loop run (a stop message may arrive), and returns whether the page asked the crack
// to stop. Asyncify unwinds the crack's stack here and rewinds it when the timeout fires.
// clang-format off
EM_JS(int, velmar_yield, (const char* progress), {
    return Asyncify.handleSleep(function (wakeUp) {
        if (Module.onCrackProgress) Module.onCrackProgress(UTF8ToString(progress));
        if (Module.onCrackYield) Module.onCrackYield();
        setTimeout(function () { wakeUp(Module.crackStopRequested ? 1 : 0); }, 0);
    });
});
// clang-format on

namespace velmar::web {

namespace {

using Clock = solver::Clock;

constexpr auto yield_interval = std::chrono::milliseconds(100);

}  // namespace

void CrackSession::prepare(const std::vector<GivenField>& fields) {
    const solver::CrackRequest request = crack_request(fields, Clock::now());
    auto prepared = solver::CrackJob::prepare(request);
    if (const auto* message = std::get_if<std::string>(&prepared)) throw toolkit::Refused{*message};
    job_.emplace(std::move(std::get<solver::CrackJob>(prepared)));
    language_told_ = !request.language;
    stopped_.reset();
}

void CrackSession::check_resumable() const {
    if (!job_ || !stopped_) throw toolkit::Refused{"there is no crack stopped to resume"};
}

namespace {

// A board's size N in JSON: null on a board of odd side.
toolkit::Json size_json(int side) {
    return side % 2 == 0 ? toolkit::Json(side / 2) : toolkit::Json();
}

}  // namespace

std::string CrackSession::progress_json(double seconds) const {
    const solver::SearchProgress::Snapshot snapshot = progress_->snapshot();
    toolkit::Json progress = toolkit::Json::object(
        {{"stage", stop_asked_ ? "stopping" : "search"},
         {"restarts", static_cast<std::int64_t>(snapshot.restarts)},
         {"seconds", seconds},
         {"found", snapshot.found},
         {"score", snapshot.found ? toolkit::Json(snapshot.best.score) : toolkit::Json()},
         {"side", job_->sides().front()},
         {"size", size_json(job_->sides().front())},
         {"key", toolkit::Json()},
         {"text", toolkit::Json()}});
    if (snapshot.found) {
        const analysis::Grille grille = job_->grille_of(snapshot.best);
        progress.set("side", job_->side_of(snapshot.best));
        progress.set("size", size_json(job_->side_of(snapshot.best)));
        progress.set("key", *analysis::write_key(grille, analysis::Notation::bits));
        progress.set("text", job_->text_of(snapshot.best));
    }
    return toolkit::compact(progress);
}

void CrackSession::run(bool resuming) {
    answer_ = {};
    stop_asked_ = false;
    progress_ = std::make_unique<solver::SearchProgress>();
    const auto started = Clock::now();
    auto next_yield = started + yield_interval;
    // The search asks this between its steps; at most every 100 ms it yields.
    const auto poll = [&]() -> bool {
        if (stop_asked_) return true;
        const auto now = Clock::now();
        if (now < next_yield) return false;
        const double seconds = std::chrono::duration<double>(now - started).count();
        stop_asked_ = velmar_yield(progress_json(seconds).c_str()) != 0;
        next_yield = Clock::now() + yield_interval;
        return stop_asked_;
    };
    const solver::StopSource stop(poll);
    const solver::CrackReport report =
        resuming ? job_->resume(*stopped_, stop.get_token(), progress_.get())
                 : job_->run(stop.get_token(), progress_.get());
    stopped_.reset();
    if (stop_asked_) stopped_ = report;
    if (report.key.empty()) {
        answer_ = {"stopped before any grille was scored", true, false};
        return;
    }
    answer_.text = toolkit::compact(toolkit::crack_json(report, language_told_));
}

void CrackSession::start() {
    if (!job_) {
        answer_ = {"there is no crack prepared", true, false};
        return;
    }
    run(false);
}

void CrackSession::resume() {
    if (!job_ || !stopped_) {
        answer_ = {"there is no crack stopped to resume", true, false};
        return;
    }
    run(true);
}

CrackSession& crack_session() {
    static CrackSession session;
    return session;
}

}  // namespace velmar::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void velmar_crack_start() {
    velmar::web::crack_session().start();
}

EMSCRIPTEN_KEEPALIVE void velmar_crack_resume() {
    velmar::web::crack_session().resume();
}
}
