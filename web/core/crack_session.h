#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/crack.h"
#include "web/core/command_options.h"

namespace velmar::web {

// How the last crack call ended: the crack's JSON text, or the message it was refused with.
struct CrackAnswer {
    std::string text;
    bool refused = false;
    bool usage = false;
};

// The page's one crack: prepared from its request, run on the calling thread with one search
// thread, stopped from the page and resumed. While it runs, its stop poll yields to the
// worker's event loop about every 100 ms (Asyncify), handing the page the search's progress
// and reading whether the page asked it to stop.
class CrackSession {
public:
    // Checks the request as `crack --threads 1 --json` does and prepares its job (the
    // language tables loaded from the in-memory folder); throws toolkit::UsageError and
    // toolkit::Refused with the command line's messages, and keeps the last crack then.
    void prepare(const std::vector<GivenField>& fields);
    // Throws toolkit::Refused unless a crack stopped before its end can be resumed.
    void check_resumable() const;
    // Runs the prepared crack, or goes on with the stopped one, to its end or a stop.
    void start();
    void resume();
    const CrackAnswer& answer() const { return answer_; }

private:
    void run(bool resuming);
    // The progress as the page's onProgress gets it: {stage, restarts, seconds, found, score,
    // size, key, text}.
    std::string progress_json(double seconds) const;

    std::optional<solver::CrackJob> job_;
    bool language_told_ = false;
    // The report of the last run when the page's stop ended it, which a resume goes on from.
    std::optional<solver::CrackReport> stopped_;
    bool stop_asked_ = false;
    std::unique_ptr<solver::SearchProgress> progress_;
    CrackAnswer answer_;
};

CrackSession& crack_session();

}  // namespace velmar::web

// The worker's asynchronous entries (ccall with async: true); crackAnswer() then tells how
// they ended.
extern "C" {
void velmar_crack_start();
void velmar_crack_resume();
}
