#include "solver/scoring/scorer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "solver/portable_math.h"
#include "solver/scoring/ngram_walk.h"
#include "solver/scoring/score_bounds.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

namespace {

// A padding tail reads a text backwards from its end, one character at a time, and holds the
// log10 likelihood of what it has read as the likeliest usual padding: random letters (nulls)
// drawn uniformly or as the language's letters fall, one letter repeated, or the window's
// filler (see weights::padding_cost).
class PaddingTail {
public:
    // `unigram` holds the log10 share of each letter; `last` is the text's last character;
    // `even` says that uniform nulls cost less than the search's least (Scorer's
    // even_search_tail_).
    PaddingTail(const std::vector<double>& unigram, Code last, bool even)
        : unigram_(unigram),
          null_cost_(portable::log10(1.0 / static_cast<double>(unigram.size()))),
          last_(static_cast<Code>(last & symbol_mask)),
          even_(even) {}

    // Reads the character before those read so far, the tail now `count` characters long;
    // returns the likelihood of them all as padding, impossible_score once no kind could
    // have made them. While the search is far from the text, a reading is mostly letters the
    // language finds unlikely, which nulls would take at their own cost and leave the search
    // blind; so while `searching`, random or repeated letters cost at least
    // weights::search_padding_cost a character. The window's filler keeps its cost: the
    // text's own capitals and gaps are not of it.
    double add(Code code, int count, bool searching) {
        const auto symbol = static_cast<std::size_t>(code & symbol_mask);
        window_ = (code & padding_flag) ? window_ + weights::padding_cost : impossible_score;
        if (searching && even_) {
            // Uniform nulls alone cost less than the search's least, so while every character
            // is a letter the letters cost exactly that, whatever the other kinds: the
            // annealer's innermost loop skips them.
            letters_only_ = letters_only_ && symbol < unigram_.size();
            const double letters =
                letters_only_ ? count * weights::search_padding_cost : impossible_score;
            return std::max(letters, window_) + weights::padding_tail_cost;
        }
        if (symbol < unigram_.size()) {
            uniform_ += null_cost_;
            frequent_ += unigram_[symbol];
            // One letter repeated costs only the choice of the letter.
            repeated_ = symbol == last_ ? repeated_ : impossible_score;
        } else {
            uniform_ = frequent_ = repeated_ = impossible_score;
        }
        double letters = std::max({uniform_, frequent_, repeated_ + null_cost_});
        if (searching) letters = std::min(letters, count * weights::search_padding_cost);
        return std::max(letters, window_) + weights::padding_tail_cost;
    }

private:
    const std::vector<double>& unigram_;
    double null_cost_;
    Code last_;
    bool even_;
    double uniform_ = 0;
    double frequent_ = 0;
    double repeated_ = 0;
    double window_ = 0;
    bool letters_only_ = true;
};

// The first character that may be padding: `longest_padding` from the end, or any when it is
// negative.
int earliest_end(int length, int longest_padding) {
    return longest_padding < 0 ? 0 : std::max(0, length - longest_padding);
}

bool has_gap(const Alphabet& alphabet, std::u16string_view text) {
    for (char16_t c : text)
        if (alphabet.classify(c).kind == Symbol::Kind::gap) return true;
    return false;
}

}  // namespace

Variant variant_for(Language language, std::u16string_view cryptogram) {
    return has_gap(Alphabet(language), cryptogram) ? Variant::spaced : Variant::letters;
}

Scorer::Scorer(const NgramModel& model, Language language, const NgramModel* spaced_model,
               const WordModel* words)
    : alphabet_(language),
      model_(&model),
      spaced_model_(spaced_model),
      words_(words),
      spaced_(model.symbols() == alphabet_.letter_count() + 1),
      symbols_(model.symbols()) {
    for (int letter = 0; letter < alphabet_.letter_count(); ++letter)
        unigram_.push_back(model.log_probability(1, static_cast<std::size_t>(letter)));
    even_search_tail_ = portable::log10(1.0 / static_cast<double>(alphabet_.letter_count())) >
                        weights::search_padding_cost;
}

std::vector<Code> Scorer::encode(std::u16string_view text) const {
    std::vector<Code> codes;
    codes.reserve(text.size());
    for (char16_t c : text) {
        const Symbol symbol = alphabet_.classify(c);
        Code code = static_cast<Code>(symbols_);
        if (symbol.kind == Symbol::Kind::letter) code = symbol.letter;
        if (symbol.kind == Symbol::Kind::gap && spaced_)
            code = static_cast<Code>(alphabet_.gap_index());
        if (padding_alphabet.find(c) != std::u16string_view::npos) code |= padding_flag;
        codes.push_back(code);
    }
    return codes;
}

TextScore Scorer::score(const Code* codes, int length, double* prefix, bool searching,
                        int longest_padding) const {
    const NgramWalk walk(*model_);
    const std::size_t breaks = walk.symbols();
    const int earliest = earliest_end(length, longest_padding);
    const auto letters = static_cast<std::size_t>(alphabet_.letter_count());
    // While searching, a tail of letters costs weights::search_padding_cost a letter (see
    // PaddingTail::add), so among the ends before the tail of the window's filler characters
    // the best is the one where the prefix less that cost for each letter before it is
    // highest: the walk finds it as it goes, and only the filler's tail is read backwards.
    const bool linear = searching && even_search_tail_;
    int filler_from = length;
    if (linear)
        while (filler_from > earliest && (codes[filler_from - 1] & padding_flag) != 0)
            --filler_from;
    double best_rise = impossible_score;
    int best_rise_end = -1;
    double sum = 0;
    NgramState state;
    prefix[0] = 0;
    for (int i = 0; i < length; ++i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        if (linear && i >= earliest && i < filler_from) {
            // Equal values keep the later end, as the backward reading does.
            const double rise = sum - weights::search_padding_cost * i;
            if (rise >= best_rise) {
                best_rise = rise;
                best_rise_end = i;
            }
        }
        // A character that is not a letter ends every tail of letters that holds it.
        if (symbol >= letters) best_rise_end = -1, best_rise = impossible_score;
        sum += symbol == breaks ? walk.score_break(state) : walk.score(state, symbol, state);
        prefix[i + 1] = sum;
    }
    // The text ends where it and its tail, read as the likeliest kind of padding, are
    // likeliest.
    TextScore best{prefix[length], length};
    PaddingTail tail(unigram_, length > 0 ? codes[length - 1] : Code{0}, even_search_tail_);
    const int backward_to = linear ? filler_from : earliest;
    int end = length - 1;
    for (; end >= backward_to; --end) {
        double value = tail.add(codes[end], length - end, searching);
        if (value == impossible_score) break;
        value += prefix[end];
        if (value > best.value) best = {value, end};
    }
    if (linear && end < backward_to && best_rise_end >= 0) {
        const double value = (length - best_rise_end) * weights::search_padding_cost +
                             weights::padding_tail_cost + prefix[best_rise_end];
        if (value > best.value) best = {value, best_rise_end};
    }
    return best;
}

void Scorer::padding_scores(const Code* codes, int length, std::vector<double>& tails,
                            bool searching, int longest_padding) const {
    tails.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, impossible_score);
    tails[static_cast<std::size_t>(std::max(length, 0))] = 0;
    PaddingTail tail(unigram_, length > 0 ? codes[length - 1] : Code{0}, even_search_tail_);
    const int earliest = earliest_end(length, longest_padding);
    for (int end = length - 1; end >= earliest; --end) {
        double value = tail.add(codes[end], length - end, searching);
        if (value == impossible_score) break;
        tails[static_cast<std::size_t>(end)] = value;
    }
}

double Scorer::backward_score(const Code* codes, int length) const {
    const NgramWalk walk(*model_, NgramWalk::Direction::backward);
    const std::size_t breaks = walk.symbols();
    double sum = 0;
    NgramState state;
    for (int i = length - 1; i >= 0; --i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        sum += symbol == breaks ? walk.score_break(state) : walk.score(state, symbol, state);
    }
    return sum;
}

double Scorer::gapless_score(const Code* codes, int length) const {
    std::vector<double> ends;
    gapless_scores(codes, length, ends);
    return ends.back();
}

void Scorer::gapless_scores(const Code* codes, int length, std::vector<double>& ends) const {
    ends.assign(static_cast<std::size_t>(std::max(length, 0)) + 1, 0.0);
    if (spaced_ || spaced_model_ == nullptr) return;
    const NgramWalk walk(*spaced_model_);
    // The spaced model numbers the letters as this text does and the gap after them, where
    // this text numbers the characters that break n-grams.
    const std::size_t gap = walk.symbols() - 1;
    struct Path {
        NgramState state;
        double score;
    };
    auto step = [&](Path path, std::size_t symbol) {
        path.score += walk.score(path.state, symbol, path.state);
        return path;
    };
    // A Viterbi search runs over where the gaps were, one path for each context the spaced
    // model can be in.
    // The text starts a word, as after a gap whose own cost is left out.
    Path start{{}, 0.0};
    walk.score(start.state, gap, start.state);
    std::vector<Path> paths{start};
    std::vector<Path> next;
    // Two paths in the same whole context go on alike, so only the better one is kept.
    auto keep = [&](const Path& p) {
        for (auto& q : next)
            if (q.state.run == ngram_order - 1 && p.state.run == ngram_order - 1 &&
                q.state.context == p.state.context) {
                if (p.score > q.score) q = p;
                return;
            }
        next.push_back(p);
    };
    auto best_score = [&] {
        double best = paths.front().score;
        for (const auto& p : paths)
            best = std::max(best, p.score);
        return best;
    };
    // The text may end where a word ends, after a gap's cost.
    auto best_word_end = [&] {
        double best = -std::numeric_limits<double>::infinity();
        for (const auto& p : paths) {
            if (p.state.run == 0) return best_score();
            if (p.state.newest() == gap) continue;
            NgramState after = p.state;
            best = std::max(best, p.score + walk.score(after, gap, after));
        }
        return best;
    };
    for (int i = 0; i < length; ++i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        next.clear();
        if (symbol >= gap) {
            // A character that is not a letter: the text goes on after it as after a break.
            Path after{{}, best_score()};
            after.score += walk.score_break(after.state);
            next.push_back(after);
        } else {
            for (const auto& p : paths) {
                keep(step(p, symbol));
                if (p.state.run > 0 && p.state.newest() != gap) keep(step(step(p, gap), symbol));
            }
        }
        paths.swap(next);
        ends[static_cast<std::size_t>(i) + 1] = i + 1 < length ? best_word_end() : best_score();
    }
}

double Scorer::start_score(const Code* codes, int length) const {
    if (spaced_) return language_score(codes, length) + backward_score(codes, length);
    // The word list weighs less than the gaps put back (see weights::word_weight).
    double value = gapless_score(codes, length);
    if (words_ != nullptr) value += weights::word_weight * words_->segment_score(codes, length);
    return value;
}

TextScore Scorer::reading_score(const Code* codes, int length, bool searching,
                                int longest_padding) const {
    std::vector<double> prefix(static_cast<std::size_t>(length) + 1);
    const TextScore forward = score(codes, length, prefix.data(), searching, longest_padding);
    if (spaced_ || spaced_model_ == nullptr) {
        // A spaced text is read both ways up to where the forward score puts its end, and its
        // tail counts in each.
        const int end = forward.text_length;
        const double tail = forward.value - prefix[static_cast<std::size_t>(end)];
        if (!spaced_) return forward;
        return {prefix[static_cast<std::size_t>(end)] + backward_score(codes, end) + 2 * tail, end};
    }
    // A letters-only text is read with its gaps put back and cut into words, each reading a
    // likelihood of the text, so the tail counts in each; a text followed by padding is a
    // whole message and ends where a word ends.
    std::vector<double> tails;
    padding_scores(codes, length, tails, searching, longest_padding);
    std::vector<double> gapless;
    gapless_scores(codes, length, gapless);
    std::vector<double> words(static_cast<std::size_t>(length) + 1, 0.0);
    double word_weight = 0;
    if (words_ != nullptr) {
        words_->segment_scores(codes, length, words);
        word_weight = weights::word_weight;
    }
    TextScore best{-std::numeric_limits<double>::infinity(), length};
    std::vector<double> values;
    for (int end = length; end >= 0; --end) {
        const auto e = static_cast<std::size_t>(end);
        if (tails[e] == impossible_score) break;
        const double value = (1 + word_weight) * tails[e] + gapless[e] + word_weight * words[e];
        values.push_back(value);
        if (value > best.value) best = {value, end};
    }
    double total = 0;
    for (const double value : values)
        total += portable::pow10((value - best.value) / weights::confidence_temperature);
    best.end_share = 1 / total;
    return best;
}

TextScore Scorer::score(const std::vector<Code>& codes) const {
    std::vector<double> prefix(codes.size() + 1);
    return score(codes.data(), static_cast<int>(codes.size()), prefix.data());
}

double Scorer::language_score(const Code* codes, int length) const {
    std::vector<double> prefix(static_cast<std::size_t>(length) + 1);
    score(codes, length, prefix.data());
    return prefix[static_cast<std::size_t>(length)];
}

}  // namespace velmar::solver
