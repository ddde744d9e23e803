#include "cli/crack_status.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "analysis/candidate_boards.h"
#include "cli/output.h"

namespace velmar::cli {

namespace {

volatile std::sig_atomic_t interrupt_seen = 0;

extern "C" void on_interrupt(int) {
    interrupt_seen = 1;
}

// "12.3 s  14 restarts  best -358.4  THEQUICKBROWN...", at most 80 columns. When the job
// tries several sizes, the line names the size of the best reading so far, which is the size
// the search takes when the probes end.
std::string status_line(double seconds, const solver::CrackLive& live, bool several_sizes) {
    char head[96];
    std::snprintf(head, sizeof head, "%.1f s  %llu restarts  best %.1f  ", seconds,
                  static_cast<unsigned long long>(live.restarts), live.found ? live.score : 0.0);
    std::string line = head;
    if (live.found) {
        if (several_sizes) line += analysis::board_name(live.grille.side()) + "  ";
        std::u16string text = live.text;
        if (text.size() > 40) text.resize(40);
        line += utf8_text(text);
    }
    return line;
}

}  // namespace

InterruptGuard::InterruptGuard() {
    interrupt_seen = 0;
    struct sigaction action {};
    action.sa_handler = on_interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previous_);
    // A parent may have started us with SIGINT blocked; Ctrl+C must still reach the search.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

InterruptGuard::~InterruptGuard() {
    sigaction(SIGINT, &previous_, nullptr);
}

bool InterruptGuard::interrupted() const {
    return interrupt_seen != 0;
}

solver::CrackReport run_with_status(solver::CrackJob job, const InterruptGuard& interrupt) {
    const bool terminal = isatty(STDERR_FILENO) == 1;
    const bool several_sizes = job.sides().size() > 1;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    const auto started = std::chrono::steady_clock::now();
    // Last, so that its worker is joined before what the callback touches goes.
    const std::unique_ptr<solver::CrackRun> run = solver::CrackRun::start(std::move(job), [&] {
        const std::lock_guard lock(mutex);
        finished = true;
        done.notify_all();
    });
    // This thread watches for Ctrl+C, which the signal handler can only note, a hundred times
    // a second, and refreshes the status ten times a second.
    bool shown = false;
    auto next_status = started + std::chrono::milliseconds(100);
    std::unique_lock lock(mutex);
    while (!done.wait_for(lock, std::chrono::milliseconds(10), [&] { return finished; })) {
        const auto now = std::chrono::steady_clock::now();
        if (interrupt.interrupted()) run->stop();
        if (terminal && now >= next_status) {
            next_status = now + std::chrono::milliseconds(100);
            const double seconds = std::chrono::duration<double>(now - started).count();
            std::fprintf(stderr, "\r\033[K%s",
                         status_line(seconds, run->poll(seconds), several_sizes).c_str());
            std::fflush(stderr);
            shown = true;
        }
    }
    lock.unlock();
    if (shown) std::fprintf(stderr, "\r\033[K");
    return run->finish().value_or(solver::CrackReport{});
}

}  // namespace velmar::cli
