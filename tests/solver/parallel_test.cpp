// The solver's threads: one asked for (or a build without threads) runs the body on the
// caller's thread, more run it once on each thread of their own.

#include "solver/parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace velmar::solver {
namespace {

struct ThreadsCase {
    int asked;
    int run_with_threads;  // the bodies run where the build has threads
};

TEST(Parallel, EachBodyRunsOnceOnTheThreadsItIsGiven) {
    const ThreadsCase cases[] = {{-2, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {8, 8}};
    const auto caller = std::this_thread::get_id();
    for (const ThreadsCase& c : cases) {
        SCOPED_TRACE(c.asked);
        std::mutex mutex;
        std::vector<int> indices;
        std::set<std::thread::id> threads;
        run_on_threads(c.asked, [&](int t) {
            const std::lock_guard lock(mutex);
            indices.push_back(t);
            threads.insert(std::this_thread::get_id());
        });
        const int expected = has_threads ? c.run_with_threads : 1;
        std::sort(indices.begin(), indices.end());
        std::vector<int> all(static_cast<std::size_t>(expected));
        for (int t = 0; t < expected; ++t)
            all[static_cast<std::size_t>(t)] = t;
        EXPECT_EQ(indices, all);
        EXPECT_EQ(threads.size(), static_cast<std::size_t>(expected));
        // One body runs on the caller's thread; several never do, each on its own.
        EXPECT_EQ(threads.count(caller), expected == 1 ? 1U : 0U);
        EXPECT_EQ(usable_threads(c.asked), expected);
    }
}

}  // namespace
}  // namespace velmar::solver
