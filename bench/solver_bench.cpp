// The ciphertext-only solver on held-out text: success rates and times for the goals,
// and the rate of grilles scored. Prints name=value lines, one line per trial on stderr.
//   solver_bench HELDOUT_DIR [CASE|all|rate|turns [TRIALS [SEED [FIRST]]]]
//   solver_bench list
// HELDOUT_DIR holds en.txt, de.txt and ru.txt (scripts/build-language-tables.sh writes them
// to build/languages-heldout). Every trial: a random passage, a random grille, two threads,
// the stopping rule alone deciding (a time limit only as a guard, counted as a failure).
// Trials before FIRST are drawn but not run, so that one trial can run alone in its own
// process, as bench/gate.sh runs them. A trial's stderr line reads
//   CASE trial N: solved|missed in S s, R restarts (found F, truth T[, the key turned K])
//   confidence C key right|wrong [first right|wrong] end END cryptogram HASH
// with the parenthesis only for a miss, "key" the grille and the convention, "first" (N <= 3)
// whether the right key heads the candidates, END how the search ended (time_limit: stopped
// by the guard), and HASH the cryptogram's fingerprint.
// `list` names the cases, each with its default number of trials and its time guard in
// seconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/solver_trials.h"
#include "solver/crack.h"
#include "solver/reading.h"
#include "solver/scoring/scorer.h"
#include "solver/scoring/word_model.h"

namespace {

using namespace velmar::solver;

struct Case {
    std::string name;
    Language language;
    int size;
    int blocks_letters;  // letters of text (letters-only cases) or characters of text
    bool window_format;  // '_' for spaces, mixed case, padded
    bool automatic;      // a random reading, found with auto
    int default_trials;
    double guard_seconds;
};

const std::vector<Case> cases = {
    {"n10_en_letters", Language::english, 10, 400, false, false, 40, 120},
    {"n15_en_letters", Language::english, 15, 900, false, false, 20, 300},
    {"n10_en_window_padded", Language::english, 10, 300, true, false, 40, 120},
    {"n10_de_letters", Language::german, 10, 400, false, false, 20, 120},
    {"n10_ru_letters", Language::russian, 10, 400, false, false, 20, 120},
    {"n10_en_auto", Language::english, 10, 400, false, true, 20, 300},
    {"n5_en_letters", Language::english, 5, 100, false, false, 40, 60},
    {"n3_en_letters", Language::english, 3, 36, false, false, 20, 60},
};

// A passage of a case: letters only in capitals, or the window's text.
std::u16string passage(const std::u16string& running, const Case& c, std::mt19937_64& rng) {
    return velmar::bench::passage(running, c.language, c.blocks_letters, c.window_format, rng);
}

std::u16string load_running_text(const std::string& dir, Language language) {
    return velmar::bench::running_text(velmar::bench::load_heldout(dir, language));
}

// Trials before `first` draw their passage, grille and seed but are not run, so that one
// trial of a series can be run again alone.
void run_case(const Case& c, const std::string& dir, int trials, std::uint64_t seed, int first) {
    const std::u16string heldout = load_running_text(dir, c.language);
    std::mt19937_64 rng(seed);
    int solved = 0;
    int convention_right = 0;
    int guarded = 0;
    int first_right = 0;
    std::vector<double> seconds;
    std::uint64_t restarts = 0;
    const int cells = 4 * c.size * c.size;
    for (int trial = 0; trial < trials; ++trial) {
        std::u16string text = passage(heldout, c, rng);
        while (static_cast<int>(text.size()) < cells)
            text.push_back(velmar::padding_alphabet[rng() % velmar::padding_alphabet.size()]);
        const Reading reading(c.size, 1);
        const auto holes = velmar::bench::random_holes(reading, rng);
        Convention convention;
        if (c.automatic)
            convention = {rng() & 1 ? Turn::counterclockwise : Turn::clockwise, 0,
                          (rng() & 1) != 0};
        std::u16string cryptogram(text.size(), u' ');
        reading.write(holes, convention, text.data(), cryptogram.data());

        CrackRequest request;
        request.cryptogram = cryptogram;
        request.language = c.language;
        request.convention = {};
        request.automatic = c.automatic;
        request.limits.threads = 2;
        request.limits.time_limit_seconds = c.guard_seconds;
        request.limits.seed = rng();
        if (trial < first) continue;
        auto job = CrackJob::prepare(request);
        const CrackReport report = std::get<CrackJob>(job).run({});
        const bool right_key = report.key == reading.bits(holes);
        const bool right = right_key && report.text == text && report.convention == convention;
        const bool first_key =
            !report.candidates.empty() && report.candidates.front().key == reading.bits(holes);
        solved += right;
        convention_right += report.text == text && report.convention == convention;
        guarded += report.end == SearchEnd::time_limit;
        if (c.size <= 3) first_right += first_key;
        seconds.push_back(report.seconds);
        restarts += report.restarts;
        std::string why;
        if (!right) {
            const int turn = velmar::bench::key_turn(reading, holes, report.key);
            const Scorer scorer(language_model(c.language, variant_for(c.language, cryptogram)),
                                c.language);
            const auto truth = scorer.score(scorer.encode(text));
            why = " (found " + std::to_string(report.score) + ", truth " +
                  std::to_string(truth.value) +
                  (turn > 0 ? ", the key turned " + std::to_string(turn) : "") + ")";
        }
        std::cerr << c.name << " trial " << trial << ": " << (right ? "solved" : "missed") << " in "
                  << report.seconds << " s, " << report.restarts << " restarts" << why
                  << " confidence " << report.confidence << " key "
                  << (right_key && report.convention == convention ? "right" : "wrong")
                  << (c.size <= 3 ? first_key ? " first right" : " first wrong" : "") << " end "
                  << velmar::bench::end_name(report.end) << " cryptogram "
                  << velmar::bench::fingerprint(cryptogram) << "\n";
    }
    trials -= first;
    std::printf("%s.trials=%d\n", c.name.c_str(), trials);
    std::printf("%s.solved_percent=%.1f\n", c.name.c_str(), 100.0 * solved / trials);
    if (c.automatic)
        std::printf("%s.convention_and_text_right_percent=%.1f\n", c.name.c_str(),
                    100.0 * convention_right / trials);
    if (c.size <= 3)
        std::printf("%s.right_key_first_percent=%.1f\n", c.name.c_str(),
                    100.0 * first_right / trials);
    std::printf("%s.median_seconds=%.3f\n", c.name.c_str(), velmar::bench::median(seconds));
    std::printf("%s.max_seconds=%.3f\n", c.name.c_str(),
                *std::max_element(seconds.begin(), seconds.end()));
    std::printf("%s.mean_restarts=%.1f\n", c.name.c_str(), static_cast<double>(restarts) / trials);
    std::printf("%s.stopped_by_time_guard=%d\n", c.name.c_str(), guarded);
    std::fflush(stdout);
}

// How many grilles one thread reads and scores in a second.
void scoring_rate(Language language, int size) {
    const NgramModel& model = language_model(language, Variant::letters);
    const Reading reading(size, 1);
    std::mt19937_64 rng(1);
    std::u16string cryptogram;
    for (int i = 0; i < reading.length(); ++i)
        cryptogram.push_back(static_cast<char16_t>(u'A' + rng() % 26));
    const Scorer scorer(model, language);
    const auto codes = scorer.encode(cryptogram);
    std::vector<Code> text(codes.size());
    std::vector<double> prefix(codes.size() + 1);
    std::vector<std::uint8_t> holes(static_cast<std::size_t>(reading.groups()));
    double sink = 0;
    long count = 0;
    const auto start = std::chrono::steady_clock::now();
    double elapsed = 0;
    while (elapsed < 1.0) {
        for (int k = 0; k < 1000; ++k, ++count) {
            holes[rng() % holes.size()] = static_cast<std::uint8_t>(rng() & 3);
            reading.read(holes, Convention{}, codes.data(), text.data());
            sink += scorer.score(text.data(), static_cast<int>(text.size()), prefix.data()).value;
        }
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("grilles_scored_per_second_per_thread.n%d=%.0f\n", size,
                static_cast<double>(count) / elapsed);
    if (sink == 1) std::printf("#\n");
}

// How often each way of telling the four turns of the right grille apart picks the right
// one: a passage's four quarters, read in their four cyclic orders, as the turns read them.
void start_positions(const std::string& dir, Language language, int trials, std::uint64_t seed) {
    const std::u16string heldout = load_running_text(dir, language);
    const Case c{"turns", language, 10, 400, false, false, trials, 0};
    const NgramModel& letters = language_model(language, Variant::letters);
    const NgramModel& spaced = language_model(language, Variant::spaced);
    const WordModel& words = word_model(language);
    const Scorer scorer(letters, language, &spaced, &words);
    std::mt19937_64 rng(seed);
    int right[4] = {0, 0, 0, 0};
    for (int trial = 0; trial < trials; ++trial) {
        const auto codes = scorer.encode(passage(heldout, c, rng));
        const auto quarter = codes.size() / 4;
        double best[4] = {-1e300, -1e300, -1e300, -1e300};
        int chosen[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < 4; ++k) {
            std::vector<Code> turned;
            for (std::size_t q = 0; q < 4; ++q) {
                const auto from = codes.begin() + static_cast<long>(((k + q) % 4) * quarter);
                turned.insert(turned.end(), from, from + static_cast<long>(quarter));
            }
            const int n = static_cast<int>(turned.size());
            const double s[4] = {
                scorer.language_score(turned.data(), n), scorer.gapless_score(turned.data(), n),
                words.segment_score(turned.data(), n), scorer.start_score(turned.data(), n)};
            for (int m = 0; m < 4; ++m)
                if (s[m] > best[m]) {
                    best[m] = s[m];
                    chosen[m] = static_cast<int>(k);
                }
        }
        for (int m = 0; m < 4; ++m)
            right[m] += chosen[m] == 0;
    }
    const std::string name = "start_position." + std::string(language_code(language));
    std::printf("%s.trials=%d\n", name.c_str(), trials);
    const char* ways[4] = {"letters", "gaps_put_back", "words", "chosen"};
    for (int m = 0; m < 4; ++m)
        std::printf("%s.%s_right_percent=%.1f\n", name.c_str(), ways[m], 100.0 * right[m] / trials);
}

}  // namespace

// Per-restart hit rate on one cryptogram (tuning aid).
void tune(const std::string& dir, int restarts, std::uint64_t seed) {
    const Case& c = cases[0];
    const std::u16string heldout = load_running_text(dir, c.language);
    std::mt19937_64 rng(seed);
    int hits = 0;
    double secs = 0;
    for (int trial = 0; trial < 3; ++trial) {
        std::u16string text = passage(heldout, c, rng);
        const Reading reading(c.size, 1);
        const auto holes = velmar::bench::random_holes(reading, rng);
        std::u16string cryptogram(text.size(), u' ');
        reading.write(holes, Convention{}, text.data(), cryptogram.data());
        for (int r = 0; r < restarts; ++r) {
            CrackRequest request;
            request.cryptogram = cryptogram;
            request.limits.threads = 1;
            request.limits.seed = rng();
            request.limits.max_restarts = 1;
            auto job = CrackJob::prepare(request);
            const CrackReport report = std::get<CrackJob>(job).run({});
            hits += report.key == reading.bits(holes);
            secs += report.seconds;
        }
    }
    std::printf("hits=%d of %d, seconds per restart=%.3f\n", hits, 3 * restarts,
                secs / (3 * restarts));
}

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "list") {
        for (const Case& c : cases)
            std::printf("%s %d %g\n", c.name.c_str(), c.default_trials, c.guard_seconds);
        return 0;
    }
    if (argc < 2) {
        std::cerr
            << "usage: solver_bench HELDOUT_DIR [CASE|all|rate|turns [TRIALS [SEED [FIRST]]]]\n"
               "       solver_bench list\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::string which = argc > 2 ? argv[2] : "all";
    const int trials = argc > 3 ? std::stoi(argv[3]) : 0;
    const std::uint64_t seed = argc > 4 ? std::stoull(argv[4]) : 2026;
    const int first = argc > 5 ? std::stoi(argv[5]) : 0;
    if (which == "tune") {
        tune(dir, trials, seed);
        return 0;
    }
    if (which == "all" || which == "rate") {
        const auto start = std::chrono::steady_clock::now();
        language_model(Language::russian, Variant::spaced);
        std::printf(
            "language_model_load_ms.ru=%.1f\n",
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        const auto words_start = std::chrono::steady_clock::now();
        word_model(Language::german);
        std::printf("word_list_load_ms.de=%.1f\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              words_start)
                        .count());
        for (int size : {3, 5, 10, 15})
            scoring_rate(Language::english, size);
    }
    // After the loading times: this loads every model.
    if (which == "all" || which == "turns")
        for (Language language : {Language::english, Language::german, Language::russian})
            start_positions(dir, language, which == "turns" && trials > 0 ? trials : 600, seed);
    if (which == "turns") return 0;
    for (const Case& c : cases)
        if (which == "all" || which == c.name)
            run_case(c, dir, trials > 0 ? trials : c.default_trials, seed, first);
    return 0;
}
