/*
 * Encodes text as symbol codes and sums n-gram log costs over them, a higher score being better. A
 * code holds the symbol in its low bits and may carry a padding flag, which the scoring loops mask
 * off. The forward pass also decides where trailing padding begins, the backward pass starts from
 * the end, and the gapless pass guesses where word breaks were. start_score() combines these
 * passes according to whether the model itself has a gap symbol.
 */
#include "scorer.h"

#include <cmath>

namespace velmar::solver {

namespace {

bool has_gap(const Alphabet& alphabet, std::u16string_view text) {
    for (char16_t c : text)
        if (alphabet.classify(c).kind == Symbol::Kind::gap) return true;
    return false;
}

// Each padding character is one of 36, drawn uniformly.
const double padding_cost = std::log10(1.0 / static_cast<double>(padding_alphabet.size()));

}  // namespace

// A single gap anywhere in the cryptogram selects the spaced variant.
Variant variant_for(Language language, std::u16string_view cryptogram) {
    return has_gap(Alphabet(language), cryptogram) ? Variant::spaced : Variant::letters;
}

// The models are kept as pointers, not copied, so they must outlive the scorer. A model with one
// symbol more than the alphabet has letters is taken to hold the gap as well.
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
        // symbols_ is one past the model's last symbol, and the scoring loops treat it as a break.
        // A gap keeps this code when the model has no gap symbol.
        Code code = static_cast<Code>(symbols_);
        if (symbol.kind == Symbol::Kind::letter) code = symbol.letter;
        if (symbol.kind == Symbol::Kind::gap && spaced_)
            code = static_cast<Code>(alphabet_.gap_index());
        // The flag is added to the symbol instead of replacing it, so a letter that could be
        // padding is still scored as a letter.
        if (padding_alphabet.find(c) != std::u16string_view::npos) code |= padding_flag;
        codes.push_back(code);
    }
    return codes;
}

// `prefix` needs length + 1 places: prefix[i] becomes the score of the first i codes, which lets
// the end of the text be chosen afterwards without scoring again. The result holds the best value
// and the length of text that gives it.
TextScore Scorer::score(const Code* codes, int length, double* prefix) const {
    const auto a = static_cast<std::size_t>(symbols_);
    const std::size_t cube = a * a * a;
    // order[k] is the table for a symbol with k symbols of context before it.
    const std::uint16_t* order[4] = {model_->table(1), model_->table(2), model_->table(3),
                                     model_->table(4)};
    const double other = model_->other_cost();
    const double unit = -NgramModel::cost_unit;
    double sum = 0;
    std::size_t context = 0;  // the last three symbols of the run, base a
    int run = 0;
    int padding_from = length;
    prefix[0] = 0;
    for (int i = 0; i < length; ++i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        if (symbol == a) {
            sum += other;
            run = 0;
            context = 0;
        } else if (run >= 3) {
            // The common case: a whole context, the symbol three back dropped from it.
            const std::size_t index = context * a + symbol;
            sum += unit * order[3][index];
            // Subtracting the oldest symbol's share avoids a modulo. With a = 26 and symbols 1, 2,
            // 3 then 4, the context is 731, the index 731 * 26 + 4 = 19010, and 19010 - 17576 * 1
            // = 1434, which is 2, 3, 4 in base 26. A run of at least three guarantees that codes[i
            // - 3] belongs to this context.
            context = index - cube * (codes[i - 3] & symbol_mask);
        } else {
            // With fewer than three symbols in the run, the table of the matching lower order is
            // used and nothing is dropped from the context.
            sum += unit * order[run][context * a + symbol];
            context = context * a + symbol;
            ++run;
        }
        prefix[i + 1] = sum;
    }
    // Only an unbroken stretch of flagged codes at the very end can be padding. If the last code
    // is not flagged, padding_from stays at `length` and no cut is tried.
    for (int i = length; i > 0 && (codes[i - 1] & padding_flag); --i)
        padding_from = i - 1;
    TextScore best{prefix[length], length};
    for (int end = length - 1; end >= padding_from; --end) {
        // Each character cut off costs log10(1/36), about -1.56, in place of its n-gram cost.
        // Three final characters that score -6.0 as text cost about -4.67 as padding, so they are
        // cut. On a tie the longer text stays, because the comparison is strict and `end` runs
        // downwards.
        const double value = prefix[end] + (length - end) * padding_cost;
        if (value > best.value) best = {value, end};
    }
    return best;
}

// Here the context holds the symbols that follow the current one, so the backward tables are
// indexed with the nearest following symbol as the lowest digit.
double Scorer::backward_score(const Code* codes, int length) const {
    const auto a = static_cast<std::size_t>(symbols_);
    const std::size_t context_size = a * a * a;
    const std::uint16_t* order[4] = {model_->backward_table(1), model_->backward_table(2),
                                     model_->backward_table(3), model_->backward_table(4)};
    double sum = 0;
    std::size_t context = 0;
    int run = 0;
    for (int i = length - 1; i >= 0; --i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        if (symbol == a) {
            sum += model_->other_cost();
            run = 0;
            context = 0;
            continue;
        }
        const int k = run < 3 ? run : 3;
        sum -= NgramModel::cost_unit * order[k][context * a + symbol];
        // The modulo drops the oldest of four symbols; a shorter context is below context_size and
        // passes unchanged.
        context = (context * a + symbol) % context_size;
        ++run;
    }
    return sum;
}

double Scorer::gapless_score(const Code* codes, int length) const {
    // Zero makes this a neutral term in start_score() when there is no separate spaced model to
    // consult.
    if (spaced_ || spaced_model_ == nullptr) return 0;
    const auto a = static_cast<std::size_t>(spaced_model_->symbols());
    const std::size_t gap = a - 1;
    const std::size_t context_size = a * a * a;
    const std::uint16_t* order[4] = {spaced_model_->table(1), spaced_model_->table(2),
                                     spaced_model_->table(3), spaced_model_->table(4)};
    struct State {
        std::size_t context;
        int run;
        double score;
    };
    // Viterbi over where the gaps were: each state is a context the spaced model can be in.
    std::vector<State> states{{gap, 1, 0.0}};
    std::vector<State> next;
    // The state is taken by value, so one state can be extended both with and without a gap.
    auto step = [&](State s, std::size_t symbol) {
        const int k = s.run < 3 ? s.run : 3;
        s.score -= NgramModel::cost_unit * order[k][s.context * a + symbol];
        s.context = (s.context * a + symbol) % context_size;
        ++s.run;
        return s;
    };
    // Two states with the same full context score all later symbols alike, so only the better one
    // can win. Shorter runs still use lower-order tables and are not merged. A full context ends
    // in three letters, a gap and two letters, or two letters around a gap, so the list stays at
    // three states or fewer.
    auto keep = [&](const State& s) {
        for (auto& t : next)
            if (t.context == s.context && t.run >= 3 && s.run >= 3) {
                if (s.score > t.score) t = s;
                return;
            }
        next.push_back(s);
    };
    for (int i = 0; i < length; ++i) {
        const std::size_t symbol = codes[i] & symbol_mask;
        next.clear();
        if (symbol >= gap) {
            // Not a letter: the text goes on after it as after a break.
            double best = states.front().score;
            // The context is emptied here, so the paths no longer differ in what follows and the
            // best score stands for them all.
            for (const auto& s : states)
                best = std::max(best, s.score);
            next.push_back({0, 0, best + spaced_model_->other_cost()});
        } else {
            for (const auto& s : states) {
                keep(step(s, symbol));
                // A gap is tried only after a letter: never twice in a row, nor directly after a
                // break, where run is 0.
                if (s.run > 0 && s.context % a != gap) keep(step(step(s, gap), symbol));
            }
        }
        states.swap(next);
    }
    double best = states.front().score;
    for (const auto& s : states)
        best = std::max(best, s.score);
    return best;
}

double Scorer::start_score(const Code* codes, int length) const {
    if (spaced_) return language_score(codes, length) + backward_score(codes, length);
    // The word list weighs less: the two agree on most texts, and together they pick the
    // right turn of the right grille more often than either alone (held-out text at
    // N = 10, 600 passages each: English 91 % against 88 % and 90 %, German 92 % against
    // 88 % and 90 %, Russian 88 % against 85 % and 82 %).
    constexpr double word_weight = 0.45;
    double value = gapless_score(codes, length);
    if (words_ != nullptr) value += word_weight * words_->segment_score(codes, length);
    return value;
}

TextScore Scorer::score(const std::vector<Code>& codes) const {
    std::vector<double> prefix(codes.size() + 1);
    return score(codes.data(), static_cast<int>(codes.size()), prefix.data());
}

double Scorer::language_score(const Code* codes, int length) const {
    std::vector<double> prefix(static_cast<std::size_t>(length) + 1);
    score(codes, length, prefix.data());
    // The last prefix counts the whole text as language; the value score() returns may have cut
    // off its end as padding.
    return prefix[static_cast<std::size_t>(length)];
}

}  // namespace velmar::solver
