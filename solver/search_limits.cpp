/*
 * Picks the default number of search threads for the machine.
 */
#include "solver/search_limits.h"

#include <algorithm>

#include "solver/parallel.h"

#if VELMAR_HAS_THREADS
#include <thread>
#endif

namespace velmar::solver {

int threads_per_core() {
#if VELMAR_HAS_THREADS
    // hardware_concurrency() may return 0 when it cannot tell.
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
#else
    return 1;
#endif
}

}  // namespace velmar::solver
