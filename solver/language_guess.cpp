#include "language_guess.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "classical_text.h"
#include "language_model.h"
#include "scorer.h"
#include "scoring_weights.h"

namespace velmar::solver {

namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

// The code points where a language's letters can stand: Latin, Greek, Cyrillic and the
// Latin extended additional letters (the capital sharp s among them).
constexpr std::pair<char32_t, char32_t> letter_ranges[] = {
    {0x0041, 0x024F}, {0x0370, 0x052F}, {0x1E00, 0x1EFF}};

// One way the writer may have put the message's letters down: the share of each symbol
// (the letters, then the gap of a spaced model) and the share of each among uniform nulls.
struct Writing {
    std::vector<double> shares;
    std::vector<double> nulls;
};

// The unigrams of one language's model, written two ways: as the language writes its
// letters, and as a classical cryptogram does, accents folded (analysis::classical_letters:
// German 'ä' as 'A', 'ß' as "SS"), where the folded letters never occur and their shares
// go to the letters they are written with. A cryptogram with no accent is most likely the
// second, which a model of the first would charge for every 'ä' it lacks.
struct Unigrams {
    Writing own;
    Writing folded;
};

// Returns the letter indices a classical cryptogram writes the language's letter `index`
// with; empty when the language cannot write it so.
std::vector<int> folded_letters(const Alphabet& alphabet, int index) {
    for (const auto& [first, last] : letter_ranges)
        for (char32_t c = first; c <= last; ++c) {
            const Symbol symbol = alphabet.classify(c);
            if (symbol.kind != Symbol::Kind::letter || symbol.letter != index) continue;
            const char16_t unit = static_cast<char16_t>(c);
            std::vector<int> out;
            for (const char16_t written :
                 analysis::classical_letters(std::u16string_view(&unit, 1))) {
                const Symbol folded = alphabet.classify(written);
                if (folded.kind != Symbol::Kind::letter) return {};
                out.push_back(folded.letter);
            }
            return out;
        }
    return {};
}

Unigrams make_unigrams(Language language, Variant variant, const std::filesystem::path& dir) {
    const NgramModel& model = language_model(language, variant, dir);
    const Alphabet alphabet(language);
    const auto symbols = static_cast<std::size_t>(model.symbols());
    const int letters = alphabet.letter_count();
    Unigrams u;
    u.own.shares.resize(symbols);
    double total = 0;
    for (std::size_t s = 0; s < symbols; ++s)
        total += u.own.shares[s] = std::pow(10.0, model.log_probability(1, s));
    for (double& share : u.own.shares)
        share /= total;
    u.own.nulls.assign(symbols, 0.0);
    std::fill_n(u.own.nulls.begin(), letters, 1.0 / letters);

    u.folded.shares.assign(symbols, 0.0);
    u.folded.nulls.assign(symbols, 0.0);
    for (std::size_t s = static_cast<std::size_t>(letters); s < symbols; ++s)
        u.folded.shares[s] = u.own.shares[s];
    int plain = 0;
    for (int letter = 0; letter < letters; ++letter) {
        const std::vector<int> written = folded_letters(alphabet, letter);
        if (written == std::vector<int>{letter}) {
            ++plain;
            u.folded.nulls[static_cast<std::size_t>(letter)] = 1;
        }
        for (const int w : written)
            u.folded.shares[static_cast<std::size_t>(w)] +=
                u.own.shares[static_cast<std::size_t>(letter)];
    }
    total = 0;
    for (const double share : u.folded.shares)
        total += share;
    for (double& share : u.folded.shares)
        share /= total;
    for (double& null : u.folded.nulls)
        null /= plain;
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

// Returns the share of uniform nulls that makes `counts` likeliest under `writing`, by
// expectation maximisation from a small share, at most half the letters.
double fitted_null_share(const Writing& writing, const std::vector<int>& counts) {
    double total = 0;
    for (const int n : counts)
        total += n;
    double share = 0.05;
    for (int step = 0; step < 40; ++step) {
        double nulls = 0;
        for (std::size_t s = 0; s < counts.size(); ++s) {
            if (counts[s] == 0 || writing.nulls[s] == 0) continue;
            const double null = share * writing.nulls[s];
            nulls += counts[s] * null / (null + (1 - share) * writing.shares[s]);
        }
        share = std::min(0.5, nulls / total);
    }
    return share;
}

double log_likelihood(const Writing& writing, const std::vector<int>& counts, double null_share) {
    if (null_share < 0) null_share = fitted_null_share(writing, counts);
    double sum = 0;
    for (std::size_t s = 0; s < counts.size(); ++s) {
        if (counts[s] == 0) continue;
        const double q = (1 - null_share) * writing.shares[s] + null_share * writing.nulls[s];
        if (q <= 0) return impossible;
        sum += counts[s] * std::log10(q);
    }
    return sum;
}

// Returns log10 of the mean of 10^a and 10^b: the writer used either way as likely.
double log_mean(double a, double b) {
    const double high = std::max(a, b);
    if (high == impossible) return impossible;
    return high + std::log10(0.5 * (1 + std::pow(10.0, std::min(a, b) - high)));
}

}  // namespace

std::vector<LanguageEvidence> language_evidence(std::u16string_view cryptogram,
                                                std::span<const Language> candidates,
                                                const std::filesystem::path& program_dir,
                                                double null_share) {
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

    std::vector<LanguageEvidence> out;
    for (const Alphabet& alphabet : alphabets) {
        const Variant variant = variant_for(alphabet.language(), cryptogram);
        std::vector<int> counts(static_cast<std::size_t>(alphabet.letter_count() +
                                                         (variant == Variant::spaced ? 1 : 0)));
        bool writable = true;
        for (std::size_t i = 0; i < characters.size() && writable; ++i) {
            const Symbol symbol = alphabet.classify(characters[i].first);
            if (symbol.kind == Symbol::Kind::letter)
                counts[symbol.letter] += characters[i].second;
            else if (symbol.kind == Symbol::Kind::gap)
                counts.back() += characters[i].second;
            else
                writable = !someones_letter[i];
        }
        if (!writable) continue;
        const Unigrams& u = unigrams(alphabet.language(), variant, program_dir);
        out.push_back(
            {alphabet.language(), log_mean(log_likelihood(u.own, counts, null_share),
                                           log_likelihood(u.folded, counts, null_share))});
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
        const double weight = std::pow(10.0, (e.log_likelihood - best) / temperature);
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
    const auto evidence =
        language_evidence(cryptogram, candidates, program_dir, weights::language_null_share);
    return rank_languages(evidence, weights::language_temperature);
}

}  // namespace velmar::solver
