// The language guess on the cryptograms people bring: whole messages of held-out text in
// capitals, padded to a whole board with nulls, through a random grille, guessed among every
// language that has held-out text. Prints name=value lines.
//   language_bench [--trials N] [--seed S] HELDOUT_DIR|CODE.txt...
// A folder stands for every CODE.txt in it that names a language. Each language gets N trials
// (500 unless told) at each of two boards, N = 10 (400 letters) and N = 5 (100 letters); even
// trials pad with uniform nulls, odd ones with nulls as frequent as the language's letters;
// the goal lines count these. A fifth as many more pad with 'X' (Cyrillic 'Х' in Russian) and
// are counted apart (x_padding). Each guess that misses prints a line on stderr.
// The goal lines use the weights of scoring_weights.h; the sweeps show how the null share and
// the temperature there were chosen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/classical_text.h"
#include "bench/messages.h"
#include "bench/solver_trials.h"
#include "solver/language_guess.h"
#include "solver/scoring/scoring_weights.h"

namespace {

using namespace velmar::solver;
using velmar::bench::Message;
using velmar::bench::MessageSource;

// The boards the trials fill: 4N² letters each, the message from 70 % to 99 % of them.
constexpr int sizes[] = {10, 5};
constexpr double min_fill = 0.70;
constexpr double max_fill = 0.99;

enum class Padding { uniform, frequent, x };

// One language's held-out text, ready to draw messages and nulls from.
struct LanguageText {
    Language language;
    std::u16string capitals;  // the letters its cryptograms are written in
    char16_t filler;          // the 'X' of its script, which pads the X trials
    MessageSource source;
    // Running totals of the held-out letter counts, for nulls drawn as its letters fall;
    // drawn with the generator alone, so that a seed gives the same trials everywhere.
    std::vector<std::uint64_t> cumulative;
};

std::u16string capitals_of(Language language) {
    const Alphabet alphabet(language);
    std::u16string out;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        if (alphabet.classify(c).kind == Symbol::Kind::letter) out.push_back(c);
    for (char16_t c = u'А'; c <= u'Я'; ++c)
        if (alphabet.classify(c).kind == Symbol::Kind::letter) out.push_back(c);
    return out;
}

// Short documents (fortunes) are joined, so that a message may run on from one to the next;
// long ones (articles) give their messages alone.
LanguageText language_text(Language language, const std::string& dir) {
    const std::u16string heldout = velmar::bench::load_heldout(dir, language);
    const std::u16string capitals = capitals_of(language);
    std::vector<std::size_t> lengths;
    for (std::size_t start = 0; start < heldout.size();) {
        const std::size_t end = std::min(heldout.find(u'\n', start), heldout.size());
        lengths.push_back(velmar::analysis::classical_letters(
                              std::u16string_view(heldout).substr(start, end - start))
                              .size());
        start = end + 1;
    }
    std::sort(lengths.begin(), lengths.end());
    const bool short_documents =
        !lengths.empty() && lengths[lengths.size() / 2] < static_cast<std::size_t>(4 * 10 * 10);
    const std::u16string documents =
        short_documents ? velmar::bench::joined_fortunes(heldout) : heldout;
    const char16_t filler = capitals.find(u'X') != std::u16string::npos ? u'X' : u'Х';
    LanguageText text{language, capitals, filler, MessageSource(documents, capitals), {}};
    std::vector<std::uint64_t> counts(capitals.size());
    for (const char16_t letter : velmar::analysis::classical_letters(heldout))
        if (const auto at = capitals.find(letter); at != std::u16string::npos) ++counts[at];
    std::uint64_t total = 0;
    for (const auto n : counts)
        text.cumulative.push_back(total += n);
    return text;
}

struct Trial {
    std::size_t truth;  // the language's place among those with held-out text
    int size;
    Padding padding;
    std::u16string cryptogram;
    std::u16string message;  // the sentences' letters, before the padding
};

Trial draw_trial(const LanguageText& text, std::size_t truth, int size, Padding padding,
                 const std::vector<Message>& messages, std::mt19937_64& rng) {
    const Reading reading(size, 1);
    const std::u16string message = text.source.letters(messages[rng() % messages.size()]);
    std::u16string plain = message;
    while (static_cast<int>(plain.size()) < reading.length()) {
        if (padding == Padding::x) {
            plain.push_back(text.filler);
        } else if (padding == Padding::uniform) {
            plain.push_back(text.capitals[rng() % text.capitals.size()]);
        } else {
            const std::uint64_t pick = rng() % text.cumulative.back();
            const auto at = std::upper_bound(text.cumulative.begin(), text.cumulative.end(), pick);
            plain.push_back(text.capitals[static_cast<std::size_t>(at - text.cumulative.begin())]);
        }
    }
    const auto holes = velmar::bench::random_holes(reading, rng);
    Trial trial{truth, size, padding, std::u16string(plain.size(), u' '), message};
    reading.write(holes, Convention{}, plain.data(), trial.cryptogram.data());
    return trial;
}

std::string percent(long part, long whole) {
    if (whole == 0) return "-";
    char out[32];
    std::snprintf(out, sizeof out, "%.1f",
                  100.0 * static_cast<double>(part) / static_cast<double>(whole));
    return out;
}

std::string code(Language language) {
    return std::string(language_code(language));
}

// The place of the true language among the guesses, the guesses' count when missing.
std::size_t place_of(const std::vector<LanguageGuess>& guesses, Language truth) {
    std::size_t place = 0;
    while (place < guesses.size() && guesses[place].language != truth)
        ++place;
    return place;
}

// Accuracy over the goal trials (nulls) at each board, for one null share.
void sweep_null_share(const std::vector<Trial>& trials, const std::vector<Language>& languages,
                      std::optional<double> share, const char* name) {
    for (const int size : sizes) {
        long right = 0, count = 0;
        for (const Trial& t : trials) {
            if (t.size != size || t.padding == Padding::x) continue;
            const auto guesses =
                rank_languages(language_evidence(t.cryptogram, languages, {}, share), 1.0);
            ++count;
            right += !guesses.empty() && guesses[0].language == languages[t.truth];
        }
        std::printf("null_share.%s.n%d.right_percent=%s\n", name, size,
                    percent(right, count).c_str());
    }
}

// The mean log10 loss of the true language's posterior at each temperature: the temperature
// where it is lowest gives the best calibrated posteriors.
void sweep_temperature(const std::vector<Trial>& trials, const std::vector<Language>& languages) {
    std::vector<std::vector<LanguageEvidence>> evidence;
    for (const Trial& t : trials)
        evidence.push_back(language_evidence(t.cryptogram, languages, {}, std::nullopt));
    // A temperature may be fixed, or grow as the root of the letters (the figure then is its
    // value at 100 letters).
    const auto loss_at = [&](double temperature, bool rooted, const char* name) {
        for (const int size : sizes) {
            double loss = 0;
            long count = 0;
            for (std::size_t i = 0; i < trials.size(); ++i) {
                if (trials[i].size != size || trials[i].padding == Padding::x) continue;
                const double letters = evidence[i].front().letters;
                const auto guesses = rank_languages(
                    evidence[i], rooted ? temperature * std::sqrt(letters / 100) : temperature);
                const std::size_t place = place_of(guesses, languages[trials[i].truth]);
                const double p = place < guesses.size() ? guesses[place].score : 0.0;
                loss -= std::log10(std::max(p, 1e-300));
                ++count;
            }
            std::printf("%s.%g.n%d.mean_log10_loss=%.4f\n", name, temperature, size,
                        loss / static_cast<double>(count));
        }
    };
    for (const double temperature : {1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0})
        loss_at(temperature, false, "temperature");
    for (const double temperature : {1.0, 1.25, 1.5, 2.0, 2.5})
        loss_at(temperature, true, "temperature_at_100_letters");
}

// What a series of trials says with the weights of scoring_weights.h.
struct Tally {
    long trials = 0;
    long right = 0;
    // The right language among the first three at or above the first threshold, as many as
    // the crack probes.
    long held_in_three = 0;
    long held[2] = {0, 0};  // the right language among those at or above each threshold
    long probed[2] = {0, 0};
};

constexpr double thresholds[] = {0.01, 0.001};
constexpr const char* threshold_names[] = {"0.01", "0.001"};

void add(Tally& tally, const std::vector<LanguageGuess>& guesses, Language truth) {
    ++tally.trials;
    tally.right += !guesses.empty() && guesses[0].language == truth;
    for (std::size_t i = 0; i < guesses.size() && i < 3; ++i)
        tally.held_in_three += guesses[i].language == truth && guesses[i].score >= thresholds[0];
    for (int k = 0; k < 2; ++k)
        for (const LanguageGuess& g : guesses)
            if (g.score >= thresholds[k]) {
                ++tally.probed[k];
                tally.held[k] += g.language == truth;
            }
}

void print(const std::string& name, const Tally& tally) {
    std::printf("%s.trials=%ld\n%s.right_percent=%s\n", name.c_str(), tally.trials, name.c_str(),
                percent(tally.right, tally.trials).c_str());
    std::printf("%s.posterior_at_least_0.01.first_3.holds_right_percent=%s\n", name.c_str(),
                percent(tally.held_in_three, tally.trials).c_str());
    for (int k = 0; k < 2; ++k) {
        std::printf("%s.posterior_at_least_%s.holds_right_percent=%s\n", name.c_str(),
                    threshold_names[k], percent(tally.held[k], tally.trials).c_str());
        std::printf("%s.posterior_at_least_%s.mean_languages=%.2f\n", name.c_str(),
                    threshold_names[k],
                    static_cast<double>(tally.probed[k]) / static_cast<double>(tally.trials));
    }
}

// The bins of the first guess's posterior the calibration lines report: [0, 0.5), ...,
// [0.99, 1]; a calibrated posterior is right about as often as it says.
constexpr double bin_edges[] = {0, 0.5, 0.9, 0.99};
constexpr int bins = 4;

void report(const std::vector<Trial>& trials, const std::vector<Language>& languages) {
    long binned[bins] = {}, binned_right[bins] = {};
    double binned_score[bins] = {};
    // Every model loads before the clock starts.
    for (const Trial& t : trials)
        guess_languages(t.cryptogram, languages);
    double seconds = 0;
    long timed = 0;
    for (const int size : sizes) {
        Tally all, x_padding;
        std::vector<Tally> by_language(languages.size());
        std::vector<std::vector<long>> confused(languages.size(),
                                                std::vector<long>(languages.size()));
        for (const Trial& t : trials) {
            if (t.size != size) continue;
            const auto start = std::chrono::steady_clock::now();
            const auto guesses = guess_languages(t.cryptogram, languages);
            seconds +=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++timed;
            if (t.padding == Padding::x) {
                add(x_padding, guesses, languages[t.truth]);
                continue;
            }
            add(all, guesses, languages[t.truth]);
            if (!guesses.empty()) {
                int b = 0;
                while (b + 1 < bins && guesses[0].score >= bin_edges[b + 1])
                    ++b;
                ++binned[b];
                binned_right[b] += guesses[0].language == languages[t.truth];
                binned_score[b] += guesses[0].score;
            }
            add(by_language[t.truth], guesses, languages[t.truth]);
            if (!guesses.empty() && guesses[0].language != languages[t.truth]) {
                std::fprintf(stderr, "n%d %s taken for %s (%.3g): %s\n", size,
                             code(languages[t.truth]).c_str(), code(guesses[0].language).c_str(),
                             guesses[0].score, velmar::text::encode_utf8(t.message).c_str());
                for (std::size_t l = 0; l < languages.size(); ++l)
                    confused[t.truth][l] += guesses[0].language == languages[l];
            }
        }
        // Built by appending: GCC 12 warns falsely on "n" + std::to_string at -O3.
        std::string board = "n";
        board += std::to_string(size);
        for (std::size_t l = 0; l < languages.size(); ++l) {
            print(board + "." + code(languages[l]), by_language[l]);
            for (std::size_t w = 0; w < languages.size(); ++w)
                if (confused[l][w] > 0)
                    std::printf("%s.%s.taken_for_%s=%ld\n", board.c_str(),
                                code(languages[l]).c_str(), code(languages[w]).c_str(),
                                confused[l][w]);
        }
        print(board + ".all", all);
        print(board + ".x_padding", x_padding);
    }
    for (int b = 0; b < bins; ++b) {
        std::printf("calibration.first_posterior_from_%g.trials=%ld\n", bin_edges[b], binned[b]);
        std::printf("calibration.first_posterior_from_%g.mean_posterior=%.3f\n", bin_edges[b],
                    binned[b] ? binned_score[b] / static_cast<double>(binned[b]) : 0.0);
        std::printf("calibration.first_posterior_from_%g.right_percent=%s\n", bin_edges[b],
                    percent(binned_right[b], binned[b]).c_str());
    }
    std::printf("guess.microseconds_per_cryptogram=%.1f\n",
                1e6 * seconds / static_cast<double>(timed));
}

int usage() {
    std::cerr << "usage: language_bench [--trials N] [--seed S] HELDOUT_DIR|CODE.txt...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 500;
    std::uint64_t seed = 2026;
    std::vector<std::pair<Language, std::string>> inputs;  // a language and its folder
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--trials" && i + 1 < argc) {
                trials = std::stoi(argv[++i]);
                continue;
            }
            if (arg == "--seed" && i + 1 < argc) {
                seed = std::stoull(argv[++i]);
                continue;
            }
            const std::filesystem::path path(arg);
            if (std::filesystem::is_directory(path)) {
                for (const Language language : all_languages())
                    if (std::filesystem::exists(path / (code(language) + ".txt")))
                        inputs.emplace_back(language, path.string());
                continue;
            }
            const auto language = language_from_code(path.stem().string());
            if (!language || path.extension() != ".txt" || !std::filesystem::exists(path)) {
                std::cerr << arg << " is no folder and no CODE.txt of a language\n";
                return usage();
            }
            inputs.emplace_back(*language,
                                path.has_parent_path() ? path.parent_path().string() : ".");
        }
    } catch (const std::exception&) {
        std::cerr << "N and S are whole numbers\n";
        return usage();
    }
    if (inputs.empty() || trials <= 0) return usage();

    std::vector<Language> languages;
    std::vector<Trial> all_trials;
    std::mt19937_64 rng(seed);
    for (const auto& [language, dir] : inputs) {
        if (std::find(languages.begin(), languages.end(), language) != languages.end()) continue;
        languages.push_back(language);
        const LanguageText text = language_text(language, dir);
        for (const int size : sizes) {
            const double cells = 4.0 * size * size;
            const auto messages =
                text.source.messages(static_cast<int>(std::ceil(min_fill * cells - 1e-9)),
                                     static_cast<int>(std::floor(max_fill * cells + 1e-9)));
            std::printf("n%d.%s.distinct_messages=%zu\n", size, code(language).c_str(),
                        messages.size());
            if (messages.empty()) {
                std::cerr << dir << " holds no message of " << code(language) << " for N = " << size
                          << "\n";
                return 1;
            }
            for (int t = 0; t < trials; ++t)
                all_trials.push_back(draw_trial(text, languages.size() - 1, size,
                                                t % 2 ? Padding::frequent : Padding::uniform,
                                                messages, rng));
            for (int t = 0; t < trials / 5; ++t)
                all_trials.push_back(
                    draw_trial(text, languages.size() - 1, size, Padding::x, messages, rng));
        }
    }
    std::printf("null_share=fitted\nmost_null_share=%g\ntemperature_at_100_letters=%g\n",
                weights::most_null_share, weights::language_temperature);
    report(all_trials, languages);
    for (const double share : {0.0, 0.01, 0.02, 0.05, 0.1, 0.2})
        sweep_null_share(all_trials, languages, share, std::to_string(share).substr(0, 4).c_str());
    sweep_null_share(all_trials, languages, std::nullopt, "fitted");
    sweep_temperature(all_trials, languages);
    return 0;
}
