// The ciphertext-only solver on the cryptograms people bring: whole messages of held-out
// text in capitals, padded to whole blocks with nulls or 'X', through a random grille.
// Prints name=value lines per case, one line per trial on stderr.
//   goals_bench HELDOUT_DIR [CASE|all [TRIALS [SEED [FIRST]]]]
//   goals_bench HELDOUT_DIR show [CASE|all [TRIALS [SEED]]]
//   goals_bench HELDOUT_DIR probe CASE|all RESTARTS [TRIALS [SEED [FIRST]]]
//   goals_bench list
//   goals_bench load-model MODEL_FILE [NAME]
// HELDOUT_DIR holds CODE.txt for every built-in language, one document a line, and for the
// user's model user-train.txt (its running text) and user-heldout.txt. Every trial: two
// threads, the stopping rule alone deciding (a time limit only as a guard, counted as a
// failure). The `_auto_vs_given` cases crack each cryptogram twice, with the language given
// and with the language told from the cryptogram; `n10_user_model` builds a model from the
// user's text, loads it from a file, and times both (`load-model` times the loading alone,
// in the fresh process it starts). Trials before FIRST are drawn but not run, so that one
// trial can run alone in its own process, as bench/gate.sh runs them.
// A trial's stderr line reads
//   CASE trial N [LANG of K]: solved|missed in S s, confidence C (what was wrong) readings
//   D0,D1,... truth T key right|wrong end END cryptogram HASH
// where the bracket comes with a crack that told the language, "solved" is what the case's
// goal counts (the key alone with typing errors, else the key and the text with its end),
// the readings are each reading's score below the best and T the true one among them (-1:
// none), "key" the size, the grille and the convention, END how the search ended
// (agreed, exhausted, restart_limit, time_limit: stopped by the guard), and HASH the cryptogram's
// fingerprint (velmar::bench::fingerprint), by which two builds' lines of a trial are paired.
// `show` prints the messages and cryptograms of the first trials instead of running them.
// `probe` runs RESTARTS single restarts of each trial on one thread instead, and prints how
// many end on the key: a tuning aid for the annealer.
// `list` names the cases, each with its default number of trials and its time guard in
// seconds.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "analysis/classical_text.h"
#include "bench/messages.h"
#include "bench/solver_trials.h"
#include "bench/user_model.h"
#include "solver/crack.h"
#include "solver/reading.h"
#include "text/utf8.h"

namespace {

using namespace velmar::solver;
using velmar::bench::Message;
using velmar::bench::MessageSource;

enum class Padding { nulls, x, none };

// How a case's cryptograms are cracked: with the language given; once with it given and once
// told from the cryptogram; told from the cryptogram alone, as a user's default does; or in
// the language of a model built from the user's text.
enum class Run { given, auto_vs_given, told, user_model };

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
    Run run = Run::given;
};

const Language en = Language::english;

Language code(std::string_view code) {
    return *language_from_code(code);
}

// A message of one board at N = 10, padded with nulls, 20 trials.
Case n10(std::string name, Language language, Run run) {
    return {std::move(name), language, 10,    1,  0.70,  0.99, Padding::nulls, 0,
            false,           true,     false, 20, 120.0, run};
}

// A window of running text at size N, cracked as a user does by default: neither the size nor
// the language given.
Case window(std::string name, Language language, int size, int trials, double guard) {
    return {std::move(name), language, size, 1,      1.00,  1.00,     Padding::none, 0,
            false,           false,    true, trials, guard, Run::told};
}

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
    n10("n10_fr_nulls", code("fr"), Run::given),
    n10("n10_es_nulls", code("es"), Run::given),
    n10("n10_it_nulls", code("it"), Run::given),
    n10("n10_pt_nulls", code("pt"), Run::given),
    n10("n10_pl_nulls", code("pl"), Run::given),
    n10("n10_en_auto_vs_given", en, Run::auto_vs_given),
    n10("n10_de_auto_vs_given", Language::german, Run::auto_vs_given),
    n10("n10_ru_auto_vs_given", Language::russian, Run::auto_vs_given),
    n10("n10_fr_auto_vs_given", code("fr"), Run::auto_vs_given),
    n10("n10_es_auto_vs_given", code("es"), Run::auto_vs_given),
    n10("n10_it_auto_vs_given", code("it"), Run::auto_vs_given),
    n10("n10_pt_auto_vs_given", code("pt"), Run::auto_vs_given),
    n10("n10_pl_auto_vs_given", code("pl"), Run::auto_vs_given),
    // The language is the one built from the user's text, loaded when the case runs.
    n10("n10_user_model", en, Run::user_model),
    window("n3_en_windows_defaults", en, 3, 10, 60),
    window("n5_en_windows_defaults", en, 5, 10, 60),
    window("n10_en_windows_defaults", en, 10, 20, 120),
    window("n15_en_windows_defaults", en, 15, 20, 180),
    window("n10_de_windows_defaults", Language::german, 10, 10, 120),
    window("n10_ru_windows_defaults", Language::russian, 10, 10, 120),
};

// The letters a cryptogram of the language is written in, nulls and typing errors included:
// a loaded language's are the capitals of its Latin letters without accents, as
// classical_letters writes its messages.
std::u16string capitals(Language language) {
    if (language == Language::russian) return u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
    if (language_file(language).empty()) return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::u16string out;
    for (char32_t letter : language_letters(language))
        if (letter >= U'a' && letter <= U'z') out.push_back(static_cast<char16_t>(letter - 32));
    return out;
}

// Whether each line of the case's held-out text stands alone as a document: the English
// articles and the French and the user's manuals, whose headings and links, with no full
// stop, then start no message. The other languages' lines are short fortunes.
bool lines_are_documents(const Case& c) {
    return c.run == Run::user_model || c.language == en || c.language == code("fr");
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
    const std::u16string heldout =
        c.run == Run::user_model ? velmar::bench::load_heldout_file(dir + "/user-heldout.txt",
                                                                    "bench/user-model-corpus.sh")
                                 : velmar::bench::load_heldout(dir, c.language);
    const std::u16string alphabet = capitals(c.language);
    // Fortunes are short, too few of them fill a board alone (13 Russian ones at N = 10), so
    // there a message may run on from one whole fortune to the next.
    // A fortune's closing attribution ("-- Russian proverb") is left out, as no message
    // would begin with it. The Spanish and Italian ones often add the author's years and
    // a line on them ("-- Charles Baudelaire. (1821-1867) Poeta y crítico francés."), so
    // there they run longer; German and Russian keep the bound their messages were drawn
    // with.
    const bool old_fortunes = c.language == Language::german || c.language == Language::russian;
    const std::size_t attribution = old_fortunes ? 50 : 100;
    std::u16string documents;
    if (lines_are_documents(c)) {
        documents = heldout;
    } else {
        std::size_t start = 0;
        while (start < heldout.size()) {
            std::size_t end = heldout.find(u'\n', start);
            if (end == std::u16string::npos) end = heldout.size();
            std::u16string_view line(heldout.data() + start, end - start);
            const std::size_t dash = line.rfind(u"-- ");
            if (dash != std::u16string_view::npos && line.size() - dash < attribution)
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
    const std::u16string alphabet = capitals(c.language);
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
    return velmar::text::encode_utf8(text);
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

CrackRequest request_of(const Case& c, const Trial& t, std::optional<Language> language) {
    CrackRequest request;
    request.cryptogram = t.cryptogram;
    request.language = language;
    if (c.size_given) request.size = c.size;
    request.automatic = c.automatic;
    request.limits.threads = 2;
    request.limits.time_limit_seconds = c.guard_seconds;
    request.limits.seed = t.seed;
    return request;
}

// Runs R single restarts of the trial on one thread and prints how many end on the key.
void probe(const Case& c, const Trial& t, int trial, int restarts) {
    const Reading reading(c.size, c.blocks);
    const CrackRequest request = request_of(c, t, c.language);
    int hits = 0, turned = 0;
    double secs = 0;
    for (int r = 0; r < restarts; ++r) {
        CrackRequest one = request;
        one.limits.threads = 1;
        one.limits.max_restarts = 1;
        one.limits.seed = t.seed + static_cast<std::uint64_t>(r);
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
}

// One crack of a trial and how it went.
struct Outcome {
    CrackReport report;
    bool key = false;    // the size, the grille and the convention
    bool exact = false;  // and the text with its end
    bool right = false;  // what the case's goal counts
    std::size_t languages_searched = 0;
};

Outcome crack(const Case& c, const Trial& t, int trial, std::optional<Language> language) {
    const Reading reading(c.size, c.blocks);
    auto job = CrackJob::prepare(request_of(c, t, language));
    if (const auto* refused = std::get_if<std::string>(&job)) {
        std::cerr << c.name << " trial " << trial << ": refused: " << *refused << "\n";
        std::exit(1);
    }
    Outcome o;
    o.languages_searched = std::get<CrackJob>(job).languages().size();
    o.report = std::get<CrackJob>(job).run({});
    const CrackReport& report = o.report;
    // The text the right grille reads from the cryptogram, typing errors included.
    std::u16string truth(t.cryptogram.size(), u' ');
    reading.read(t.holes, t.convention, t.cryptogram.data(), truth.data());
    const bool size_right = report.size == c.size && report.blocks == c.blocks;
    o.key = size_right && report.key == reading.bits(t.holes) && report.convention == t.convention;
    o.exact = o.key && report.text == truth && report.text_length == t.letters;
    // Typing errors leave the text they make; the goal there is the key.
    o.right = c.typos > 0 ? o.key : o.exact;
    const std::string why = o.exact ? "" : what_was_wrong(c, t, report, truth);
    // Each reading's score below the best, and which of them is the truth (-1: none), to
    // fit the confidence's temperature.
    std::string readings;
    int true_reading = -1;
    for (std::size_t i = 0; i < report.alternatives.size(); ++i) {
        const auto& a = report.alternatives[i];
        if (i > 0) readings += ',';
        readings += std::to_string(a.score - report.alternatives[0].score);
        if (size_right && a.text == truth && true_reading < 0) true_reading = static_cast<int>(i);
    }
    // A crack that told the language says which it took, of how many it searched.
    std::string told;
    if (!language)
        told = std::string(" [") + std::string(language_code(report.language)) + " of " +
               std::to_string(o.languages_searched) + "]";
    std::cerr << c.name << " trial " << trial << told << ": " << (o.right ? "solved" : "missed")
              << " in " << report.seconds << " s, confidence " << report.confidence
              << (why.empty() ? "" : " (" + why + ")") << " readings " << readings << " truth "
              << true_reading << " key " << (o.key ? "right" : "wrong") << " end "
              << velmar::bench::end_name(report.end) << " cryptogram "
              << velmar::bench::fingerprint(t.cryptogram) << "\n";
    return o;
}

// The figures of a series of cracks.
struct Series {
    int trials = 0;
    int solved = 0;
    int key_right = 0;
    int length_off = 0;
    int guarded = 0;
    int right_or_flagged = 0;
    Tally confident;
    std::vector<double> seconds;

    // Counts the crack here and, when `pooled`, in the calibration of the whole run.
    void add(const Trial& t, const Outcome& o, bool pooled) {
        const CrackReport& report = o.report;
        ++trials;
        solved += o.exact;
        key_right += o.key;
        length_off += o.key && report.text_length != t.letters;
        guarded += report.end == SearchEnd::time_limit;
        right_or_flagged += o.right || report.confidence < 0.9;
        if (report.confidence >= 0.95) {
            ++confident.trials;
            confident.right += o.right;
        }
        seconds.push_back(report.seconds);
        if (!pooled) return;
        if (report.confidence >= 0.95) {
            ++confident_pooled.trials;
            confident_pooled.right += o.right;
        }
        Tally& bin = calibration[bin_of(report.confidence)];
        ++bin.trials;
        bin.right += o.right;
    }

    void print(const std::string& prefix) const {
        const char* name = prefix.c_str();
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
    }
};

// Trials before `first` draw their message, grille and seed but are not run, so that one
// trial of a series can be run again alone. An `_auto_vs_given` case cracks each trial with
// the language given, then without it; the calibration counts the second, as the first
// repeats the case's `_nulls` trials. With `probe_restarts` above 0 each trial is probed
// instead (see probe).
void run_case(const Case& c, const std::string& dir, int trials, std::uint64_t seed, int first,
              int probe_restarts) {
    const CaseText text = case_text(c, dir);
    std::mt19937_64 rng(seed);
    const bool both = c.run == Run::auto_vs_given;
    Series given;
    Series told;
    int language_right = 0;
    int several_searched = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const Trial t = draw_trial(c, text, trial, rng);
        if (trial < first) continue;
        if (probe_restarts > 0) {
            probe(c, t, trial, probe_restarts);
            continue;
        }
        if (c.run == Run::told) {
            told.add(t, crack(c, t, trial, std::nullopt), true);
            continue;
        }
        given.add(t, crack(c, t, trial, c.language), !both);
        if (!both) continue;
        const Outcome o = crack(c, t, trial, std::nullopt);
        told.add(t, o, true);
        language_right += o.report.language == c.language;
        several_searched += o.languages_searched > 1;
    }
    if (probe_restarts > 0) return;
    trials -= first;
    const char* name = c.name.c_str();
    std::printf("%s.trials=%d\n", name, trials);
    if (!c.window) std::printf("%s.distinct_messages=%zu\n", name, text.messages.size());
    if (c.run == Run::told) {
        told.print(c.name);
    } else if (!both) {
        given.print(c.name);
    } else {
        given.print(c.name + ".given");
        told.print(c.name + ".auto");
        std::printf("%s.auto.language_right_percent=%s\n", name,
                    percent(language_right, trials).c_str());
        std::printf("%s.auto.several_languages_searched_percent=%s\n", name,
                    percent(several_searched, trials).c_str());
        const double given_median = velmar::bench::median(given.seconds);
        std::printf("%s.auto_over_given_median_seconds=%.2f\n", name,
                    given_median > 0 ? velmar::bench::median(told.seconds) / given_median : 0.0);
    }
    std::fflush(stdout);
}

constexpr int fresh_loads = 5;

// Builds the user's model from HELDOUT_DIR/user-train.txt into a temporary folder, times
// loading it in a fresh process (`self load-model`) and here, and runs the case's trials in
// its language.
void run_user_model(const Case& c, const std::string& dir, int trials, std::uint64_t seed,
                    int first, bool show, int probe_restarts, const std::string& self) {
    namespace fs = std::filesystem;
    const fs::path folder =
        fs::temp_directory_path() / ("velmar-goals-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder);
    const fs::path file = folder / "user.vlu";
    const char* name = c.name.c_str();
    const auto built = velmar::bench::build_user_model(dir + "/user-train.txt", "user", file);
    std::printf("%s.text_bytes=%llu\n", name, static_cast<unsigned long long>(built.text_bytes));
    std::printf("%s.alphabet=%s\n", name,
                utf8(std::u16string(built.letters.begin(), built.letters.end())).c_str());
    std::printf("%s.letters_read=%llu\n", name,
                static_cast<unsigned long long>(built.letters_read));
    std::printf("%s.words=%llu\n", name, static_cast<unsigned long long>(built.words));
    std::printf("%s.model_file_bytes=%llu\n", name,
                static_cast<unsigned long long>(built.file_bytes));
    std::printf("%s.build_seconds=%.3f\n", name, built.seconds);
    std::fflush(stdout);
    // Each fresh process loads the file once; on a shared machine the least of a few is the
    // load alone, and their median what a user waits when other work runs.
    const auto quoted = [](const std::string& s) {
        std::string out = "'";
        for (char ch : s)
            out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
        return out + "'";
    };
    const fs::path said = folder / "load.txt";
    const std::string command =
        quoted(self) + " load-model " + quoted(file.string()) + " > " + quoted(said.string());
    std::vector<double> fresh;
    for (int run = 0; run < fresh_loads; ++run) {
        std::ifstream line;
        std::string text;
        if (std::system(command.c_str()) == 0) {
            line.open(said);
            std::getline(line, text);
        }
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) {
            std::cerr << c.name << ": loading the model in a fresh process failed\n";
            std::exit(1);
        }
        fresh.push_back(std::stod(text.substr(equals + 1)));
    }
    std::printf("%s.fresh_loads=%d\n", name, fresh_loads);
    std::printf("%s.load_seconds_min=%.4f\n", name, *std::min_element(fresh.begin(), fresh.end()));
    std::printf("%s.load_seconds_median=%.4f\n", name, velmar::bench::median(fresh));
    std::printf("%s.load_seconds_max=%.4f\n", name, *std::max_element(fresh.begin(), fresh.end()));
    const auto loaded = velmar::bench::load_user_model(file);
    std::printf("%s.load_seconds_after_build=%.4f\n", name, loaded.seconds);
    std::fflush(stdout);
    Case in_model = c;
    in_model.language = loaded.language;
    if (show)
        show_case(in_model, dir, trials, seed);
    else
        run_case(in_model, dir, trials, seed, first, probe_restarts);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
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
                 "       goals_bench HELDOUT_DIR probe CASE|all RESTARTS [TRIALS [SEED [FIRST]]]\n"
                 "       goals_bench list\n"
                 "       goals_bench load-model MODEL_FILE [NAME]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args[0] == "load-model") {
        if (args.size() < 2 || args.size() > 3) return usage();
        const auto loaded = velmar::bench::load_user_model(args[1]);
        std::printf("%s.load_seconds=%.4f\n", args.size() > 2 ? args[2].c_str() : "model",
                    loaded.seconds);
        return 0;
    }
    if (!args.empty() && args[0] == "list") args.insert(args.begin(), "");
    if (args.empty()) return usage();
    const bool show = args.size() > 1 && args[1] == "show";
    const bool probing = args.size() > 1 && args[1] == "probe";
    if (show || probing) args.erase(args.begin() + 1);
    const std::string which = args.size() > 1 ? args[1] : "all";
    if (which == "list") {
        for (const Case& c : cases)
            std::printf("%s %d %g\n", c.name.c_str(), c.default_trials, c.guard_seconds);
        return 0;
    }
    int probe_restarts = 0;
    if (probing) {
        try {
            if (args.size() > 2) probe_restarts = std::stoi(args[2]);
        } catch (const std::exception&) {
        }
        if (probe_restarts < 1) {
            std::cerr << "probe takes a case and a number of restarts above 0\n";
            return usage();
        }
        args.erase(args.begin() + 2);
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
        if (c.run == Run::user_model && (show || first < count))
            run_user_model(c, args[0], count, seed, first, show, probe_restarts, argv[0]);
        else if (show)
            show_case(c, args[0], count, seed);
        else if (first < count)
            run_case(c, args[0], count, seed, first, probe_restarts);
        else {
            std::cerr << c.name << ": FIRST " << first << " is not below its " << count
                      << " trials\n";
            return 2;
        }
    }
    if (!show && !probing) print_calibration();
    return 0;
}
