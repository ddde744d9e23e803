#include "solver/search_limits.h"

#include <algorithm>
#include <thread>

namespace velmar::solver {

int threads_per_core() {
    return static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
}

}  // namespace velmar::solver
