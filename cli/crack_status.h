#pragma once

#include <chrono>
#include <csignal>
#include <optional>
#include <stop_token>

#include "solver/crack.h"
#include "solver/crack_run.h"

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

// Runs the job on its own thread (a solver::CrackRun, as the workbench does); while it runs,
// forwards Ctrl+C as a stop request and, when standard error is a terminal, keeps one
// status line there up to date. The report is empty (no key) when the run stopped before
// any grille was scored.
solver::CrackReport run_with_status(solver::CrackJob job, const InterruptGuard& interrupt);

}  // namespace velmar::cli
