/*
 * Turns text into two running sets of n-gram counts, one with word gaps and one of letters alone.
 * The symbol history and the gap flag outlast a call to add_text, so text split across calls
 * counts as if it came in one piece.
 */
#include "solver/scoring/ngram_counter.h"

namespace velmar::solver {

namespace {

NgramCounts empty_counts(int symbols) {
    NgramCounts counts;
    counts.symbols = symbols;
    std::size_t size = 1;
    for (auto& table : counts.counts) {
        size *= static_cast<std::size_t>(symbols);
        table.assign(size, 0);
    }
    return counts;
}

bool is_white(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' ||
           c == U'\u00a0';
}

}  // namespace

NgramCounter::NgramCounter(Language language) : alphabet_(language) {
    spaced_.counts = empty_counts(alphabet_.letter_count() + 1);
    letters_.counts = empty_counts(alphabet_.letter_count());
}

void NgramCounter::Run::add(int symbol) {
    const auto a = static_cast<std::size_t>(counts.symbols);
    // n-gram of order k ends here when k - 1 symbols of this run come before it.
    std::size_t index = static_cast<std::size_t>(symbol);
    ++counts.counts[0][index];
    std::size_t scale = a;
    // With 26 symbols, adding 3 after 1 and 2 counts index 3, then 3 + 2 * 26 = 55, then 55 + 1 *
    // 676 = 731.
    for (int k = 1; k < ngram_order && k <= length; ++k) {
        index += static_cast<std::size_t>(history[k - 1]) * scale;
        scale *= a;
        ++counts.counts[static_cast<std::size_t>(k)][index];
    }
    // Shifting starts at the oldest slot, so no symbol is overwritten before it has moved.
    for (int k = ngram_order - 2; k > 0; --k)
        history[k] = history[k - 1];
    history[0] = symbol;
    if (length < ngram_order - 1) ++length;
}

void NgramCounter::add_text(std::u32string_view text) {
    for (char32_t c : text) {
        ++spaced_.counts.characters;
        ++letters_.counts.characters;
        const Symbol symbol = alphabet_.classify(is_white(c) ? U' ' : c);
        switch (symbol.kind) {
            case Symbol::Kind::letter:
                spaced_.add(symbol.letter);
                letters_.add(symbol.letter);
                after_gap_ = false;
                break;
            case Symbol::Kind::gap:
                if (!after_gap_) spaced_.add(alphabet_.gap_index());
                after_gap_ = true;
                break;
            case Symbol::Kind::other:
                ++spaced_.counts.others;
                // Only the spaced run ends; the letters-only run goes on, so the letters on both
                // sides still form n-grams there.
                spaced_.end();
                after_gap_ = false;
                break;
        }
    }
}

}  // namespace velmar::solver
