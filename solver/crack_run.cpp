#include "solver/crack_run.h"

#include <utility>

namespace velmar::solver {

std::variant<std::unique_ptr<CrackRun>, std::string> CrackRun::start(
    const CrackRequest& request, std::function<void()> finished,
    const std::filesystem::path& program_dir) {
    auto job = CrackJob::prepare(request, program_dir);
    if (auto* message = std::get_if<std::string>(&job)) return std::move(*message);
    return std::unique_ptr<CrackRun>(
        new CrackRun(std::move(std::get<CrackJob>(job)), std::move(finished)));
}

std::unique_ptr<CrackRun> CrackRun::start(CrackJob job, std::function<void()> finished) {
    return std::unique_ptr<CrackRun>(new CrackRun(std::move(job), std::move(finished)));
}

CrackRun::CrackRun(CrackJob job, std::function<void()> finished)
    : job_(std::move(job)), finished_(std::move(finished)) {
    // The worker touches only the progress, the report (under the mutex) and the running
    // flag; the job is only read, by both threads.
    worker_ = std::jthread([this](std::stop_token stop) {
        CrackReport report = job_.run(std::move(stop), &progress_);
        {
            const std::lock_guard lock(mutex_);
            if (!report.key.empty()) report_ = std::move(report);
        }
        running_ = false;
        if (finished_) finished_();
    });
}

CrackRun::~CrackRun() {
    // The worker ends its search soon after the request and is joined here, before the
    // members it uses go.
    worker_.request_stop();
    if (worker_.joinable()) worker_.join();
}

void CrackRun::stop() {
    worker_.request_stop();
}

bool CrackRun::running() const {
    return running_;
}

CrackLive CrackRun::poll(double seconds) {
    CrackLive live;
    // Read before the progress, so that a run seen ended has its last progress read too.
    live.running = running_;
    const SearchProgress::Snapshot snapshot = progress_.snapshot();
    live.restarts = snapshot.restarts;
    live.found = snapshot.found;
    if (!snapshot.found) return live;
    live.grille = job_.grille_of(snapshot.best);
    live.convention = snapshot.best.convention;
    live.score = snapshot.best.score;
    live.text = job_.text_of(snapshot.best);
    if (history_.empty() || history_.back().score != live.score ||
        history_.back().restarts != live.restarts)
        history_.push_back({seconds, live.score, live.restarts});
    return live;
}

std::optional<CrackReport> CrackRun::finish() {
    if (running_) return std::nullopt;
    const std::lock_guard lock(mutex_);
    return report_;
}

}  // namespace velmar::solver
