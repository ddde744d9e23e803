// The ciphertext-only solver on the cryptograms people bring: whole messages of held-out
// text in capitals, padded to whole blocks with nulls or 'X', through a random grille.
// Prints name=value lines per case, one line per trial on stderr.
//   goals_bench HELDOUT_DIR [CASE|all|show|list [TRIALS [SEED [FIRST]]]]
//   goals_bench HELDOUT_DIR show [CASE|all [TRIALS [SEED]]]
// HELDOUT_DIR holds en.txt, de.txt and ru.txt, one document a line. Every trial: two threads,
// the stopping rule alone deciding (a time limit only as a guard, counted as a failure).
// `show` prints the messages and cryptograms of the first trials instead of running them.
// With GOALS_PROBE=R in the environment each trial runs R single restarts on one thread
// instead, and prints how many end on the key: a tuning aid for the annealer.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "classical_text.h"
#include "crack.h"
#include "messages.h"
#include "reading.h"
#include "solver_trials.h"
#include "utf8_text.h"

namespace {

using namespace velmar::solver;
using velmar::bench::Message;
using velmar::bench::MessageSource;

enum class Padding { nulls, x, none };

struct Case {
    std::string name;
    Language language;
    int size;
    int blocks;
    // The message's letters, in blocks of 4N²: at least `min_blocks`, at most `max_blocks`.
    double min_blocks;
    double max_blocks;
    Padding padding;
    int typos;        // letters of the cryptogram replaced after encryption
    bool automatic;   // a random direction and reading, found with auto
    bool size_given;  // the request names the size
    bool window;      // a window of running text from a word start instead of a message
    int default_trials;
    double guard_seconds;
};

const Language en = Language::english;
const std::vector<Case> cases = {
    {"n10_en_nulls", en, 10, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false, 40, 120},
    {"n10_en_x", en, 10, 1, 0.70, 0.99, Padding::x, 0, false, true, false, 40, 120},
    {"n6_en_nulls", en, 6, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false, 40, 120},
    {"n8_en_nulls", en, 8, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false, 40, 120},
    {"n12_en_nulls", en, 12, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false, 20, 300},
    {"n6_en_3blocks", en, 6, 3, 2.70, 2.97, Padding::nulls, 0, false, true, false, 40, 120},
    {"n8_en_2blocks", en, 8, 2, 1.70, 1.98, Padding::nulls, 0, false, true, false, 40, 120},
    {"n10_en_typos", en, 10, 1, 0.70, 0.99, Padding::nulls, 2, false, true, false, 40, 120},
    {"n10_en_auto", en, 10, 1, 0.70, 0.99, Padding::nulls, 0, true, true, false, 40, 300},
    {"n5x4_en_unknown_size", en, 5, 4, 3.70, 3.96, Padding::nulls, 0, false, false, false, 20, 300},
    {"n10_de_nulls", Language::german, 10, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false, 20,
     120},
    {"n10_ru_nulls", Language::russian, 10, 1, 0.70, 0.99, Padding::nulls, 0, false, true, false,
     20, 120},
    {"n10_en_windows", en, 10, 1, 1.00, 1.00, Padding::none, 0, false, true, true, 40, 120},
};

// The letters a cryptogram of the language is written in, nulls and typing errors included.
std::u16string_view capitals(Language language) {
    if (language == Language::russian) return u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// The held-out text of a case's language, ready to draw its messages from.
struct CaseText {
    std::u16string running;  // the windows' text
    std::vector<Message> messages;
    MessageSource source;
    // Running totals of the letter counts of the held-out text, for nulls drawn as its
    // letters are; drawn with the generator alone, so that a seed gives the same trials on
    // every standard library.
    std::vector<std::uint64_t> cumulative;
};

CaseText case_text(const Case& c, const std::string& dir) {
    const std::u16string heldout = velmar::bench::load_heldout(dir, c.language);
    const std::u16string_view alphabet = capitals(c.language);
    // English documents are long articles; the German and Russian ones are short fortunes,
    // too few of which fill a board alone (13 Russian ones at N = 10), so there a message may
    // run on from one whole fortune to the next.
    // A fortune's closing attribution ("-- Russian proverb") is left out, as no message
    // would begin with it.
    std::u16string documents;
    if (c.language == Language::english) {
        documents = heldout;
    } else {
        std::size_t start = 0;
        while (start < heldout.size()) {
            std::size_t end = heldout.find(u'\n', start);
            if (end == std::u16string::npos) end = heldout.size();
            std::u16string_view line(heldout.data() + start, end - start);
            const std::size_t dash = line.rfind(u"-- ");
            if (dash != std::u16string_view::npos && line.size() - dash < 50)
                line = line.substr(0, dash);
            documents.append(line);
            documents.push_back(u' ');
            start = end + 1;
        }
    }
    CaseText text{velmar::bench::running_text(heldout), {}, MessageSource(documents, alphabet), {}};
    const double cells = 4.0 * c.size * c.size;
    text.messages = text.source.messages(static_cast<int>(std::ceil(c.min_blocks * cells - 1e-9)),
                                         static_cast<int>(std::floor(c.max_blocks * cells + 1e-9)));
    if (text.messages.empty() && !c.window) {
        std::cerr << dir << " holds no message for " << c.name << "\n";
        std::exit(1);
    }
    std::vector<std::uint64_t> counts(alphabet.size());
    for (char16_t letter : velmar::analysis::classical_letters(heldout)) {
        const auto at = alphabet.find(letter);
        if (at != std::u16string_view::npos) ++counts[at];
    }
    std::uint64_t total = 0;
    for (auto n : counts)
        text.cumulative.push_back(total += n);
    return text;
}

// One trial as drawn: the message, the grille, the cryptogram and the solver's seed.
struct Trial {
    std::u16string source;  // the sentences as written; empty for a window
    int letters = 0;        // of the message, before the padding
    std::u16string text;    // the message and its padding
    std::vector<std::uint8_t> holes;
    Convention convention;
    std::u16string cryptogram;
    std::vector<int> typo_cells;
    std::uint64_t seed = 0;
};

// Even trials pad with uniform nulls, odd ones with nulls as frequent as the letters of the
// held-out text.
Trial draw_trial(const Case& c, const CaseText& text, int trial, std::mt19937_64& rng) {
    const Reading reading(c.size, c.blocks);
    const std::u16string_view alphabet = capitals(c.language);
    Trial t;
    if (c.window) {
        t.text = velmar::bench::passage(text.running, c.language, reading.length(), false, rng);
    } else {
        const Message& message = text.messages[rng() % text.messages.size()];
        t.source = text.source.text(message);
        t.text = text.source.letters(message);
    }
    t.letters = static_cast<int>(t.text.size());
    while (static_cast<int>(t.text.size()) < reading.length()) {
        if (c.padding == Padding::x) {
            t.text.push_back(u'X');
        } else if (trial % 2 == 0) {
            t.text.push_back(alphabet[rng() % alphabet.size()]);
        } else {
            const std::uint64_t pick = rng() % text.cumulative.back();
            const auto at = std::upper_bound(text.cumulative.begin(), text.cumulative.end(), pick);
            t.text.push_back(alphabet[static_cast<std::size_t>(at - text.cumulative.begin())]);
        }
    }
    t.holes = velmar::bench::random_holes(reading, rng);
    if (c.automatic)
        t.convention = {rng() & 1 ? Turn::counterclockwise : Turn::clockwise, 0, (rng() & 1) != 0};
    t.cryptogram.assign(t.text.size(), u' ');
    reading.write(t.holes, t.convention, t.text.data(), t.cryptogram.data());
    while (static_cast<int>(t.typo_cells.size()) < c.typos) {
        const int cell = static_cast<int>(rng() % t.cryptogram.size());
        if (std::find(t.typo_cells.begin(), t.typo_cells.end(), cell) != t.typo_cells.end())
            continue;
        t.typo_cells.push_back(cell);
        char16_t& letter = t.cryptogram[static_cast<std::size_t>(cell)];
        const std::size_t was = alphabet.find(letter);
        letter = alphabet[(was + 1 + rng() % (alphabet.size() - 1)) % alphabet.size()];
    }
    t.seed = rng();
    return t;
}

std::string utf8(const std::u16string& text) {
    return encode_utf8(text);
}

void show_case(const Case& c, const std::string& dir, int trials, std::uint64_t seed) {
    const CaseText text = case_text(c, dir);
    std::mt19937_64 rng(seed);
    if (!c.window) std::printf("%s.distinct_messages=%zu\n", c.name.c_str(), text.messages.size());
    for (int trial = 0; trial < trials; ++trial) {
        const Trial t = draw_trial(c, text, trial, rng);
        std::printf("%s trial %d: %d letters of %zu\n", c.name.c_str(), trial, t.letters,
                    t.text.size());
        if (!t.source.empty()) std::printf("  message: %s\n", utf8(t.source).c_str());
        std::printf("  text: %s\n  cryptogram: %s\n", utf8(t.text).c_str(),
                    utf8(t.cryptogram).c_str());
        for (int cell : t.typo_cells)
            std::printf("  typing error at cell %d\n", cell);
    }
}

// What the goals count over a series of trials, and over every case of a run.
struct Tally {
    int trials = 0;
    int right = 0;
};

// The bins of the confidence the calibration line reports: [0, 0.5), ..., [0.99, 1].
constexpr double bin_edges[] = {0, 0.5, 0.9, 0.95, 0.99};
constexpr int bins = 5;
Tally calibration[bins];
Tally confident_pooled;

int bin_of(double confidence) {
    int b = 0;
    while (b + 1 < bins && confidence >= bin_edges[b + 1])
        ++b;
    return b;
}

std::string percent(int part, int whole) {
    if (whole == 0) return "-";
    char out[32];
    std::snprintf(out, sizeof out, "%.1f", 100.0 * part / whole);
    return out;
}

// What a missed trial got wrong, for its stderr line.
std::string what_was_wrong(const Case& c, const Trial& t, const CrackReport& report,
                           const std::u16string& truth) {
    const Reading reading(c.size, c.blocks);
    std::string why;
    const auto add = [&](const std::string& part) { why += (why.empty() ? "" : ", ") + part; };
    if (report.end == SearchEnd::time_limit) add("stopped by the time guard");
    if (report.size != c.size || report.blocks != c.blocks)
        add("wrong size " + std::to_string(report.size) + " in " + std::to_string(report.blocks) +
            " blocks");
    else if (report.key != reading.bits(t.holes)) {
        const int turn = velmar::bench::key_turn(reading, t.holes, report.key);
        add(turn > 0 ? "key turned " + std::to_string(turn) : "wrong grille");
    } else if (!(report.convention == t.convention)) {
        add(std::string("wrong convention ") + std::string(turn_name(report.convention.turn)) +
            (report.convention.reverse ? " backwards" : " forwards"));
    } else {
        if (report.text != truth) add("wrong text");
        if (report.text_length != t.letters)
            add("text_length off by " + std::to_string(report.text_length - t.letters));
    }
    return why;
}

// Trials before `first` draw their message, grille and seed but are not run, so that one
// trial of a series can be run again alone.
void run_case(const Case& c, const std::string& dir, int trials, std::uint64_t seed, int first) {
    const CaseText text = case_text(c, dir);
    std::mt19937_64 rng(seed);
    const Reading reading(c.size, c.blocks);
    int solved = 0;
    int key_right = 0;
    int length_off = 0;
    int guarded = 0;
    int right_or_flagged = 0;
    Tally confident;
    std::vector<double> seconds;
    for (int trial = 0; trial < trials; ++trial) {
        const Trial t = draw_trial(c, text, trial, rng);
        if (trial < first) continue;
        CrackRequest request;
        request.cryptogram = t.cryptogram;
        request.language = c.language;
        if (c.size_given) request.size = c.size;
        request.automatic = c.automatic;
        request.threads = 2;
        request.time_limit_seconds = c.guard_seconds;
        request.seed = t.seed;
        if (const char* probe = std::getenv("GOALS_PROBE")) {
            int hits = 0, turned = 0;
            double secs = 0;
            const int restarts = std::atoi(probe);
            for (int r = 0; r < restarts; ++r) {
                CrackRequest one = request;
                one.threads = 1;
                one.max_restarts = 1;
                one.seed = t.seed + static_cast<std::uint64_t>(r);
                auto j = CrackJob::prepare(one);
                const CrackReport rep = std::get<CrackJob>(j).run({});
                hits += rep.key == reading.bits(t.holes);
                turned += rep.key != reading.bits(t.holes) &&
                          velmar::bench::key_turn(reading, t.holes, rep.key) > 0;
                secs += rep.seconds;
                int wrong = 0;
                const std::string truth_key = reading.bits(t.holes);
                for (std::size_t i = 0; i < truth_key.size() && i < rep.key.size(); ++i)
                    wrong += truth_key[i] != rep.key[i];
                std::fprintf(stderr, "  restart %d: %d cells off, score %.1f, text_length %d\n", r,
                             wrong / 2, rep.score, rep.text_length);
            }
            std::printf("%s trial %d: probe hits=%d turned=%d of %d, seconds per restart=%.3f\n",
                        c.name.c_str(), trial, hits, turned, restarts, secs / restarts);
            std::fflush(stdout);
            continue;
        }
        auto job = CrackJob::prepare(request);
        if (const auto* refused = std::get_if<std::string>(&job)) {
            std::cerr << c.name << " trial " << trial << ": refused: " << *refused << "\n";
            std::exit(1);
        }
        const CrackReport report = std::get<CrackJob>(job).run({});
        // The text the right grille reads from the cryptogram, typing errors included.
        std::u16string truth(t.cryptogram.size(), u' ');
        reading.read(t.holes, t.convention, t.cryptogram.data(), truth.data());
        const bool size_right = report.size == c.size && report.blocks == c.blocks;
        const bool key =
            size_right && report.key == reading.bits(t.holes) && report.convention == t.convention;
        const bool exact = key && report.text == truth && report.text_length == t.letters;
        // Typing errors leave the text they make; the goal there is the key.
        const bool right = c.typos > 0 ? key : exact;
        solved += exact;
        key_right += key;
        length_off += key && report.text_length != t.letters;
        guarded += report.end == SearchEnd::time_limit;
        right_or_flagged += right || report.confidence < 0.9;
        if (report.confidence >= 0.95) {
            ++confident.trials;
            confident.right += right;
            ++confident_pooled.trials;
            confident_pooled.right += right;
        }
        Tally& bin = calibration[bin_of(report.confidence)];
        ++bin.trials;
        bin.right += right;
        seconds.push_back(report.seconds);
        const std::string why = exact ? "" : what_was_wrong(c, t, report, truth);
        // Each reading's score below the best, and which of them is the truth (-1: none), to
        // fit the confidence's temperature.
        std::string readings;
        int true_reading = -1;
        for (std::size_t i = 0; i < report.alternatives.size(); ++i) {
            const auto& a = report.alternatives[i];
            readings += (i ? "," : "") + std::to_string(a.score - report.alternatives[0].score);
            if (size_right && a.text == truth && true_reading < 0)
                true_reading = static_cast<int>(i);
        }
        std::cerr << c.name << " trial " << trial << ": " << (right ? "solved" : "missed") << " in "
                  << report.seconds << " s, confidence " << report.confidence
                  << (why.empty() ? "" : " (" + why + ")") << " readings " << readings << " truth "
                  << true_reading << "\n";
    }
    trials -= first;
    const char* name = c.name.c_str();
    std::printf("%s.trials=%d\n", name, trials);
    if (!c.window) std::printf("%s.distinct_messages=%zu\n", name, text.messages.size());
    std::printf("%s.solved_percent=%s\n", name, percent(solved, trials).c_str());
    std::printf("%s.key_right_percent=%s\n", name, percent(key_right, trials).c_str());
    std::printf("%s.text_length_off_percent=%s\n", name, percent(length_off, trials).c_str());
    std::printf("%s.median_seconds=%.3f\n", name, velmar::bench::median(seconds));
    std::printf("%s.max_seconds=%.3f\n", name,
                seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()));
    std::printf("%s.stopped_by_time_guard=%d\n", name, guarded);
    std::printf("%s.right_or_flagged_percent=%s\n", name,
                percent(right_or_flagged, trials).c_str());
    std::printf("%s.confident_trials=%d\n", name, confident.trials);
    std::printf("%s.confident_right_percent=%s\n", name,
                percent(confident.right, confident.trials).c_str());
    std::fflush(stdout);
}

void print_calibration() {
    const char* names[bins] = {"0.00_0.50", "0.50_0.90", "0.90_0.95", "0.95_0.99", "0.99_1.00"};
    for (int b = 0; b < bins; ++b) {
        std::printf("calibration.confidence_%s.trials=%d\n", names[b], calibration[b].trials);
        std::printf("calibration.confidence_%s.right_percent=%s\n", names[b],
                    percent(calibration[b].right, calibration[b].trials).c_str());
    }
    std::printf("calibration.confidence_at_least_0.95.trials=%d\n", confident_pooled.trials);
    std::printf("calibration.confidence_at_least_0.95.right_percent=%s\n",
                percent(confident_pooled.right, confident_pooled.trials).c_str());
}

int usage() {
    std::cerr << "usage: goals_bench HELDOUT_DIR [CASE|all [TRIALS [SEED [FIRST]]]]\n"
                 "       goals_bench HELDOUT_DIR show [CASE|all [TRIALS [SEED]]]\n"
                 "       goals_bench list\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "list") args.insert(args.begin(), "");
    if (args.empty()) return usage();
    const bool show = args.size() > 1 && args[1] == "show";
    if (show) args.erase(args.begin() + 1);
    const std::string which = args.size() > 1 ? args[1] : "all";
    if (which == "list") {
        for (const Case& c : cases)
            std::printf("%s\n", c.name.c_str());
        return 0;
    }
    int trials = 0;
    std::uint64_t seed = 2026;
    int first = 0;
    try {
        if (args.size() > 2) trials = std::stoi(args[2]);
        if (args.size() > 3) seed = std::stoull(args[3]);
        if (args.size() > 4) first = std::stoi(args[4]);
    } catch (const std::exception&) {
        std::cerr << "TRIALS, SEED and FIRST are whole numbers\n";
        return usage();
    }
    if (trials < 0 || first < 0) {
        std::cerr << "TRIALS and FIRST cannot be negative\n";
        return usage();
    }
    if (which != "all" &&
        std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return c.name == which; })) {
        std::cerr << "no case " << which << " (goals_bench list names them)\n";
        return usage();
    }
    for (const Case& c : cases) {
        if (which != "all" && which != c.name) continue;
        const int count = trials > 0 ? trials : show ? 3 : c.default_trials;
        if (show)
            show_case(c, args[0], count, seed);
        else if (first < count)
            run_case(c, args[0], count, seed, first);
        else {
            std::cerr << c.name << ": FIRST " << first << " is not below its " << count
                      << " trials\n";
            return 2;
        }
    }
    if (!show) print_calibration();
    return 0;
}
