#include "solver/language_guess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "analysis/classical_text.h"
#include "engine/padding.h"
#include "solver/portable_math.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/scorer.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

// The unigrams of one language's model as a classical cryptogram writes its letters
// (analysis::classical_letters): accents folded, German 'ä' as 'A' and 'ß' as "SS", so a
// letter the language holds with an accent never occurs and its share goes to the letters it
// is written with. Every cryptogram is read so, whatever accents it keeps: the tables of the
// languages that fold accents (French 'é' is 'e') know nothing of how often they occur, and a
// cryptogram without accents read with German's own 'ä' share would pay for every 'ä' it
// lacks. Of 200 German messages of 70 to 99 letters with nulls (language_bench among en, de
// and ru), this reading guessed 95 % right, German's own letters 86 %, and either of the two
// as likely 93.5 %.
struct Unigrams {
    // The letters that each letter index is written with.
    std::vector<std::vector<int>> written;
    // The share of each symbol (the letters, then the gap of a spaced model), and of each
    // among uniform nulls, which are drawn from the letters written as themselves.
    std::vector<double> shares;
    std::vector<double> nulls;
};

// Returns the letter indices a classical cryptogram writes the language's letter `index`
// with: itself when it has no classical form among the language's letters.
std::vector<int> written_letters(const Alphabet& alphabet, int index) {
    const char32_t letter = language_letters(alphabet.language())[static_cast<std::size_t>(index)];
    std::vector<int> out;
    if (letter <= 0xffff) {
        const char16_t unit = static_cast<char16_t>(letter);
        for (const char16_t written : analysis::classical_letters(std::u16string_view(&unit, 1))) {
            const Symbol symbol = alphabet.classify(written);
            if (symbol.kind != Symbol::Kind::letter) return {index};
            out.push_back(symbol.letter);
        }
    }
    if (out.empty()) out.push_back(index);
    return out;
}

Unigrams make_unigrams(Language language, Variant variant, const std::filesystem::path& dir) {
    const std::vector<double> unigrams = unigram_shares(language, variant, dir);
    const Alphabet alphabet(language);
    const std::size_t symbols = unigrams.size();
    const int letters = alphabet.letter_count();
    Unigrams u;
    u.shares.assign(symbols, 0.0);
    u.nulls.assign(symbols, 0.0);
    for (std::size_t s = 0; s < symbols; ++s) {
        const double share = unigrams[s];
        if (s >= static_cast<std::size_t>(letters)) {
            u.shares[s] += share;
            continue;
        }
        u.written.push_back(written_letters(alphabet, static_cast<int>(s)));
        for (const int w : u.written.back())
            u.shares[static_cast<std::size_t>(w)] += share;
        if (u.written.back() == std::vector<int>{static_cast<int>(s)}) u.nulls[s] = 1;
    }
    double total = 0, plain = 0;
    for (std::size_t s = 0; s < symbols; ++s) {
        total += u.shares[s];
        plain += u.nulls[s];
    }
    for (std::size_t s = 0; s < symbols; ++s) {
        u.shares[s] /= total;
        u.nulls[s] /= plain;
    }
    return u;
}

// Each language's unigrams are made once per process, on first use; thread-safe.
const Unigrams& unigrams(Language language, Variant variant, const std::filesystem::path& dir) {
    static std::mutex mutex;
    static std::map<std::pair<Language, Variant>, Unigrams> made;
    const std::lock_guard lock(mutex);
    const auto key = std::make_pair(language, variant);
    auto at = made.find(key);
    if (at == made.end()) at = made.emplace(key, make_unigrams(language, variant, dir)).first;
    return at->second;
}

// The padding of a message, read as a mixture: `uniform` of the letters are uniform nulls,
// `repeated` of them one letter, `letter`, repeated (a tail of 'X').
struct Padding {
    double uniform = 0;
    double repeated = 0;
    std::size_t letter = 0;
};

double share_of(const Unigrams& u, const Padding& padding, std::size_t s) {
    return (1 - padding.uniform - padding.repeated) * u.shares[s] + padding.uniform * u.nulls[s] +
           (s == padding.letter ? padding.repeated : 0.0);
}

// Returns the padding that makes `counts` likeliest, by expectation maximisation from small
// shares, at most weights::most_null_share in all; `with_repeat` lets one letter be repeated,
// the one whose share of the cryptogram most exceeds the language's.
Padding fitted_padding(const Unigrams& u, const std::vector<int>& counts, bool with_repeat) {
    double total = 0;
    for (const int n : counts)
        total += n;
    Padding padding{0.05, with_repeat ? 0.05 : 0.0, 0};
    double worst = 0;
    for (std::size_t s = 0; s < counts.size(); ++s)
        if (u.nulls[s] > 0 && counts[s] / total - u.shares[s] > worst) {
            worst = counts[s] / total - u.shares[s];
            padding.letter = s;
        }
    for (int step = 0; step < 40; ++step) {
        double uniform = 0, repeated = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            if (counts[s] == 0) continue;
            const double q = share_of(u, padding, s);
            uniform += counts[s] * padding.uniform * u.nulls[s] / q;
            if (s == padding.letter) repeated += counts[s] * padding.repeated / q;
        }
        padding.uniform = uniform / total;
        padding.repeated = repeated / total;
        const double all = padding.uniform + padding.repeated;
        if (all > weights::most_null_share) {
            padding.uniform *= weights::most_null_share / all;
            padding.repeated *= weights::most_null_share / all;
        }
    }
    return padding;
}

double log_likelihood(const Unigrams& u, const std::vector<int>& counts, const Padding& padding) {
    double sum = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        if (counts[s] == 0) continue;
        const double q = share_of(u, padding, s);
        if (q <= 0) return impossible;
        sum += counts[s] * portable::log10(q);
    }
    return sum;
}

double log_likelihood(const Unigrams& u, const std::vector<int>& counts,
                      std::optional<double> null_share) {
    if (null_share) return log_likelihood(u, counts, Padding{*null_share, 0, 0});
    // A message is padded with nulls or with one letter repeated, as likely; the second pays
    // for the letter it repeats and for fitting one more share.
    const double nulls = log_likelihood(u, counts, fitted_padding(u, counts, false));
    const double repeated =
        log_likelihood(u, counts, fitted_padding(u, counts, true)) + weights::repeated_padding_cost;
    const double high = std::max(nulls, repeated);
    return high + portable::log10(0.5 * (1 + portable::pow10(std::min(nulls, repeated) - high)));
}

}  // namespace

std::vector<LanguageEvidence> language_evidence(std::u16string_view cryptogram,
                                                std::span<const Language> candidates,
                                                const std::filesystem::path& program_dir,
                                                std::optional<double> null_share) {
    // Each distinct character is classified once per language.
    std::u16string sorted(cryptogram);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<char16_t, int>> characters;
    for (const char16_t c : sorted) {
        if (characters.empty() || characters.back().first != c) characters.emplace_back(c, 0);
        ++characters.back().second;
    }
    std::vector<Alphabet> alphabets;
    for (const Language language : candidates)
        alphabets.emplace_back(language);
    std::vector<bool> someones_letter(characters.size());
    for (std::size_t i = 0; i < characters.size(); ++i)
        someones_letter[i] = std::any_of(alphabets.begin(), alphabets.end(), [&](const auto& a) {
            return a.classify(characters[i].first).kind == Symbol::Kind::letter;
        });
    if (std::none_of(someones_letter.begin(), someones_letter.end(), [](bool b) { return b; }))
        return {};

    // The window fills a short text with Latin letters and digits whatever the text's script,
    // so a filler character that a language cannot write is padding, not a sign against it:
    // a Russian cryptogram made by the window is still Russian.
    const auto is_filler = [](char16_t c) {
        return padding_alphabet.find(c) != std::u16string_view::npos;
    };
    std::vector<LanguageEvidence> out;
    for (const Alphabet& alphabet : alphabets) {
        bool writable = true;
        for (std::size_t i = 0; i < characters.size() && writable; ++i)
            writable = !someones_letter[i] || is_filler(characters[i].first) ||
                       alphabet.classify(characters[i].first).kind == Symbol::Kind::letter;
        if (!writable) continue;
        const Variant variant = variant_for(alphabet.language(), cryptogram);
        const Unigrams& u = unigrams(alphabet.language(), variant, program_dir);
        std::vector<int> counts(u.shares.size());
        int letters = 0;
        for (const auto& [c, n] : characters) {
            const Symbol symbol = alphabet.classify(c);
            if (symbol.kind == Symbol::Kind::letter) {
                letters += n;
                for (const int w : u.written[symbol.letter])
                    counts[static_cast<std::size_t>(w)] += n;
            } else if (symbol.kind == Symbol::Kind::gap) {
                counts.back() += n;
            }
        }
        // A text without one of a language's letters is not written in it, even when all it
        // holds is the window's filler, which every language may carry.
        if (letters == 0) continue;
        out.push_back({alphabet.language(), log_likelihood(u, counts, null_share), letters});
    }
    return out;
}

std::vector<LanguageGuess> rank_languages(std::span<const LanguageEvidence> evidence,
                                          double temperature) {
    double best = impossible;
    for (const LanguageEvidence& e : evidence)
        best = std::max(best, e.log_likelihood);
    std::vector<LanguageGuess> out;
    if (best == impossible) return out;
    double total = 0;
    for (const LanguageEvidence& e : evidence) {
        const double weight = portable::pow10((e.log_likelihood - best) / temperature);
        out.push_back({e.language, weight});
        total += weight;
    }
    for (LanguageGuess& guess : out)
        guess.score /= total;
    std::stable_sort(out.begin(), out.end(), [](const LanguageGuess& a, const LanguageGuess& b) {
        return a.score > b.score;
    });
    return out;
}

std::vector<LanguageGuess> guess_languages(std::u16string_view cryptogram,
                                           std::span<const Language> candidates,
                                           const std::filesystem::path& program_dir) {
    const auto evidence = language_evidence(cryptogram, candidates, program_dir, std::nullopt);
    if (evidence.empty()) return {};
    const double letters = evidence.front().letters;
    return rank_languages(evidence, weights::language_temperature * std::sqrt(letters / 100));
}

}  // namespace velmar::solver
