#pragma once

// The solver's stop request. Where the standard library has <stop_token> (and std::jthread),
// StopToken and StopSource are std::stop_token and std::stop_source, so that a jthread's own
// token serves; elsewhere (LLVM 14's libc++, as in the web build) they are the small
// equivalent below, whose source may also be given a poll function that every
// stop_requested() asks, for a caller that learns of a stop only by looking.

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

#if __has_include(<version>)
#include <version>
#endif
#if __has_include(<stop_token>)
#include <stop_token>
#endif

namespace velmar::solver {

namespace portable {

// The state a source shares with its tokens: the request, and the poll that may make one.
struct StopState {
    std::atomic<bool> requested{false};
    std::function<bool()> poll;
};

class StopToken {
public:
    StopToken() noexcept = default;
    // True once the source requested a stop, or its poll answered true (which is kept).
    bool stop_requested() const {
        if (!state_) return false;
        if (state_->requested.load(std::memory_order_acquire)) return true;
        if (state_->poll && state_->poll()) {
            state_->requested.store(true, std::memory_order_release);
            return true;
        }
        return false;
    }
    // False only for a token that no source gave, which is never stopped.
    bool stop_possible() const noexcept { return state_ != nullptr; }

private:
    friend class StopSource;
    explicit StopToken(std::shared_ptr<StopState> state) noexcept : state_(std::move(state)) {}
    std::shared_ptr<StopState> state_;
};

class StopSource {
public:
    StopSource() : state_(std::make_shared<StopState>()) {}
    // `poll` is called by stop_requested() (of the source and of each token), on the thread
    // that asks, until it answers true; a search asks a few thousand times a second.
    explicit StopSource(std::function<bool()> poll) : StopSource() {
        state_->poll = std::move(poll);
    }
    // Returns true when this call made the request, false when one was made before.
    bool request_stop() noexcept { return !state_->requested.exchange(true); }
    bool stop_requested() const { return get_token().stop_requested(); }
    bool stop_possible() const noexcept { return true; }
    StopToken get_token() const noexcept { return StopToken(state_); }

private:
    std::shared_ptr<StopState> state_;
};

}  // namespace portable

#if defined(__cpp_lib_jthread) && !defined(VELMAR_PORTABLE_STOP_TOKEN)
using StopToken = std::stop_token;
using StopSource = std::stop_source;
#else
using StopToken = portable::StopToken;
using StopSource = portable::StopSource;
#endif

}  // namespace velmar::solver
