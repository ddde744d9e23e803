#include "scorer.h"

#include <algorithm>
#include <cmath>

#include "ngram_walk.h"
#include "scoring_weights.h"

namespace velmar::solver {

namespace {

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
      symbols_(model.symbols()) {}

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

TextScore Scorer::score(const Code* codes, int length, double* prefix) const {
    const NgramWalk walk(*model_);
    const std::size_t breaks = walk.symbols();
    double sum = 0;
    NgramState state;
    prefix[0] = 0;
    for (int i = 0; i < length; ++i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        sum += symbol == breaks ? walk.score_break(state) : walk.score(state, symbol, state);
        prefix[i + 1] = sum;
    }
    int padding_from = length;
    for (int i = length; i > 0 && (codes[i - 1] & padding_flag); --i)
        padding_from = i - 1;
    TextScore best{prefix[length], length};
    for (int end = length - 1; end >= padding_from; --end) {
        const double value = prefix[end] + (length - end) * weights::padding_cost;
        if (value > best.value) best = {value, end};
    }
    return best;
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
    if (spaced_ || spaced_model_ == nullptr) return 0;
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
    }
    return best_score();
}

double Scorer::start_score(const Code* codes, int length) const {
    if (spaced_) return language_score(codes, length) + backward_score(codes, length);
    // The word list weighs less than the gaps put back (see weights::word_weight).
    double value = gapless_score(codes, length);
    if (words_ != nullptr) value += weights::word_weight * words_->segment_score(codes, length);
    return value;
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
