#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <stop_token>

#include "crack.h"

namespace velmar::cli {

// Ctrl+C during a crack: the first one asks the search to stop and print the best
// grille so far. The handler is installed (and SIGINT unblocked) for the lifetime of
// this object.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    bool interrupted() const;

private:
    struct sigaction previous_ {};
};

// Runs the job on its own thread; while it runs, forwards Ctrl+C as a stop request and,
// when standard error is a terminal, keeps one status line there up to date. At `deadline`
// it asks the search to stop too: the job's own time limit counts from the start of its run,
// this one from the start of the command.
solver::CrackReport run_with_status(
    const solver::CrackJob& job, const InterruptGuard& interrupt,
    std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

}  // namespace velmar::cli
