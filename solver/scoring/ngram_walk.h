#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "solver/scoring/language_model.h"

namespace velmar::solver {

// A walk through one model's n-grams stands in this state after some symbols: it keeps the
// last of them since the run began, as many as the longest n-gram looks back.
struct NgramState {
    // The context packs the last min(run, ngram_order - 1) symbols base `symbols`, newest last.
    std::size_t context = 0;
    // The run counts the symbols since the walk began or the last break, up to ngram_order - 1.
    int run = 0;
    // The same symbols one by one, oldest first, let a full context drop its oldest symbol by
    // a subtraction: a division (`% symbols^3`) made scoring 2.2 to 2.4 times slower.
    std::array<std::uint8_t, ngram_order - 1> recent{};

    // Returns the last symbol walked; meaningful only when `run` is above 0.
    std::size_t newest() const { return recent.back(); }
};

// The one step through a model's n-grams that every score walks, as KenLM's
// `FullScore(in_state, word, out_state)`: the log10 probability of one symbol in a state,
// and the state after it.
class NgramWalk {
public:
    enum class Direction {
        forward,   // each symbol given the ones before it
        backward,  // each symbol given the ones after it (the model's backward tables)
    };

    explicit NgramWalk(const NgramModel& model, Direction direction = Direction::forward)
        : symbols_(static_cast<std::size_t>(model.symbols())), break_cost_(model.other_cost()) {
        full_context_ = 1;
        for (int order = 1; order <= ngram_order; ++order) {
            tables_[static_cast<std::size_t>(order - 1)] =
                direction == Direction::forward ? model.table(order) : model.backward_table(order);
            if (order < ngram_order) full_context_ *= symbols_;
        }
    }

    std::size_t symbols() const { return symbols_; }

    // Returns the log10 probability of `symbol` (below symbols()) after `in`, and sets `out`
    // (which may be `in`) to the state after it.
    double score(const NgramState& in, std::size_t symbol, NgramState& out) const {
        const std::size_t index = in.context * symbols_ + symbol;
        const double value =
            -NgramModel::cost_unit * tables_[static_cast<std::size_t>(in.run)][index];
        const std::uint8_t oldest = in.recent.front();
        for (std::size_t k = 0; k + 1 < in.recent.size(); ++k)
            out.recent[k] = in.recent[k + 1];
        out.recent.back() = static_cast<std::uint8_t>(symbol);
        if (in.run == ngram_order - 1) {
            // The common case: a whole context, its oldest symbol dropped.
            out.context = index - full_context_ * oldest;
            out.run = in.run;
        } else {
            out.context = index;
            out.run = in.run + 1;
        }
        return value;
    }

    // Returns the log10 probability of a character that breaks n-grams, and sets `out` to the
    // state of a run that starts again after it.
    double score_break(NgramState& out) const {
        out = NgramState{};
        return break_cost_;
    }

private:
    std::size_t symbols_;
    std::size_t full_context_;  // symbols^(ngram_order - 1)
    double break_cost_;
    std::array<const std::uint16_t*, ngram_order> tables_{};
};

}  // namespace velmar::solver
