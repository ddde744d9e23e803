#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "solver/crack.h"

namespace velmar::solver {

// One point of the live plot: the best score so far and the restarts run, at a time.
struct CrackSample {
    double seconds = 0;
    double score = 0;
    std::uint64_t restarts = 0;
};

// What the board shows while the search runs.
struct CrackLive {
    bool running = false;
    std::uint64_t restarts = 0;
    // Whether a grille has been scored yet; the rest holds only then.
    bool found = false;
    analysis::Grille grille =
        analysis::Grille::of_size(1);  // the best grille so far, as a key at start position 0
    analysis::Convention convention;
    double score = 0;
    std::u16string text;  // what it reads
};

// A crack run is the solver at work on a thread of its own: the one runner of the command
// line's status line and the workbench. The owner polls it (the workbench at most about 30
// times a second) and is told once, on the worker's thread, when it ends. Destroying it
// stops the search and waits for the thread.
class CrackRun {
public:
    // Returns a message when the request cannot be prepared (CrackJob::prepare's), and starts
    // nothing then. `finished` is called on the worker thread when the search has ended, for
    // whatever reason; finish() then gives the report.
    static std::variant<std::unique_ptr<CrackRun>, std::string> start(
        const CrackRequest& request, std::function<void()> finished,
        const std::filesystem::path& program_dir = {});
    // Starts a job already prepared.
    static std::unique_ptr<CrackRun> start(CrackJob job, std::function<void()> finished);
    ~CrackRun();
    CrackRun(const CrackRun&) = delete;
    CrackRun& operator=(const CrackRun&) = delete;

    // Asks the search to stop; it ends soon with the best so far.
    void stop();
    bool running() const;
    // The state now; `seconds` is the caller's clock since the start, and a sample is added
    // to the history when the best score or the restarts changed since the last poll.
    CrackLive poll(double seconds);
    const std::vector<CrackSample>& history() const { return history_; }
    // The report, once the run has ended (after `finished`); empty while it runs or when it
    // stopped before any grille was scored.
    std::optional<CrackReport> finish();
    // The job the run searches, checked and ready; it is only read, so it may be asked (its
    // text_of, text_length_of, grille_of) while the run goes on.
    const CrackJob& job() const { return job_; }

private:
    CrackRun(CrackJob job, std::function<void()> finished);

    CrackJob job_;
    SearchProgress progress_;
    std::function<void()> finished_;
    std::atomic<bool> running_{true};
    std::mutex mutex_;
    std::optional<CrackReport> report_;
    std::vector<CrackSample> history_;
    std::jthread worker_;  // last: stopped and joined before the rest goes
};

}  // namespace velmar::solver
