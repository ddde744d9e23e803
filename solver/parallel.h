#pragma once

// The solver's one way to share work among threads. A build without threads (VELMAR_NO_THREADS,
// or emscripten without its pthreads) runs everything on the calling thread, and so does a
// request for one thread anywhere: no thread is started to be waited for.

#if defined(VELMAR_NO_THREADS) || (defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__))
#define VELMAR_HAS_THREADS 0
#else
#define VELMAR_HAS_THREADS 1
#endif

#include <algorithm>
#include <vector>

#if VELMAR_HAS_THREADS
#include <thread>
#endif

namespace velmar::solver {

inline constexpr bool has_threads = VELMAR_HAS_THREADS != 0;

// The threads a request for `asked` gets: at least one, and one without threads.
inline int usable_threads(int asked) {
    return has_threads ? std::max(1, asked) : 1;
}

// Calls body(t) for every t in [0, usable_threads(threads)), each on a thread of its own, and
// returns when all have returned; with one thread, body(0) runs on the calling thread.
template <typename Body>
void run_on_threads(int threads, const Body& body) {
    const int count = usable_threads(threads);
    if (count == 1) {
        body(0);
        return;
    }
#if VELMAR_HAS_THREADS
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(count));
    // Joined on the way out, a failed start included, so that no thread outlives the body's
    // references.
    struct Joiner {
        std::vector<std::thread>& threads;
        ~Joiner() {
            for (std::thread& t : threads)
                if (t.joinable()) t.join();
        }
    } joiner{workers};
    for (int t = 0; t < count; ++t)
        workers.emplace_back([&body, t] { body(t); });
#endif
}

}  // namespace velmar::solver
