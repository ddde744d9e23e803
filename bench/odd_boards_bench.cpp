// The ciphertext-only solver on boards of odd side, as puzzle books and leagues set them:
// whole messages of held-out text in capitals, padded to the block with nulls, through a
// random grille whose centre is cut out and read first, read last, or not cut out (the trials
// take the three in turn), cracked with the defaults: no side and no centre rule given.
// Prints name=value lines per case, one line per trial on stderr.
//   odd_boards_bench HELDOUT_DIR [CASE|all [TRIALS [SEED [FIRST]]]]
//   odd_boards_bench list
// HELDOUT_DIR holds CODE.txt for the languages of the cases, one document a line. Every trial:
// two threads, the stopping rule alone deciding (a time limit only as a guard, counted as a
// failure). A trial is solved when the side is right and the text begins with the message;
// the centre counts apart, as a centre read in the padding reads the message either way.
// Trials before FIRST are drawn but not run, so that one trial can run alone in its own
// process, as bench/gate.sh runs them.
// A trial's stderr line reads
//   CASE trial N: solved|missed in S s side S' centre C (truth T) end END cryptogram HASH
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "analysis/permutation.h"
#include "bench/messages.h"
#include "bench/solver_trials.h"
#include "solver/crack.h"
#include "text/utf8.h"

namespace {

using namespace velmar::solver;
using velmar::analysis::Centre;

struct Case {
    std::string name;
    Language language;
    int side;
    // The message's letters, as a share of the block's S² cells.
    int min_letters;
    int max_letters;
    bool language_given;
    int default_trials;
    double guard_seconds;
};

Case share(std::string name, Language language, int side, bool given, int trials, double guard) {
    const int cells = side * side;
    return {std::move(name),
            language,
            side,
            static_cast<int>(std::ceil(0.70 * cells)),
            static_cast<int>(std::floor(0.97 * cells)),
            given,
            trials,
            guard};
}

const Language en = Language::english;
const Language de = Language::german;

const std::vector<Case> cases = {
    {"s7_en_given", en, 7, 40, 47, true, 30, 60}, {"s7_en_auto", en, 7, 40, 47, false, 30, 60},
    {"s7_de_auto", de, 7, 40, 47, false, 30, 60}, share("s11_en_auto", en, 11, false, 30, 120),
    share("s11_de_given", de, 11, true, 20, 120), share("s21_en_auto", en, 21, false, 20, 180),
    share("s21_de_auto", de, 21, false, 12, 180), share("s29_en_auto", en, 29, false, 10, 300),
};

std::u16string capitals(Language language) {
    (void)language;
    return u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

struct Trial {
    std::u16string letters;  // the message
    velmar::analysis::Grille grille = velmar::analysis::Grille::of_side(3);
    std::optional<Centre> centre;
    std::u16string cryptogram;
    std::uint64_t seed = 0;
};

// A random grille drawn from `rng`, the centre as asked.
velmar::analysis::Grille random_grille(int side, bool centre_cut, std::mt19937_64& rng) {
    velmar::analysis::Grille grille = velmar::analysis::Grille::of_side(side);
    for (const velmar::analysis::Group& group : velmar::analysis::board_groups_of_side(side))
        grille.set_hole(group.cells[static_cast<std::size_t>(rng() & 3)]);
    if (centre_cut) grille.set_hole(velmar::analysis::centre_index(side));
    return grille;
}

Trial draw_trial(const Case& c, const velmar::bench::MessageSource& source,
                 const std::vector<velmar::bench::Message>& messages, int trial,
                 std::mt19937_64& rng) {
    const std::u16string alphabet = capitals(c.language);
    Trial t;
    t.letters = source.letters(messages[rng() % messages.size()]);
    const std::optional<Centre> centres[] = {Centre::first, Centre::last, std::nullopt};
    t.centre = centres[trial % 3];
    t.grille = random_grille(c.side, t.centre.has_value(), rng);
    std::u16string text = t.letters;
    while (static_cast<int>(text.size()) < t.grille.text_cell_count())
        text.push_back(alphabet[rng() % alphabet.size()]);
    const std::u16string unread(t.centre ? 0 : 1, alphabet[rng() % alphabet.size()]);
    velmar::analysis::Convention convention;
    convention.centre = t.centre.value_or(Centre::first);
    t.cryptogram = velmar::analysis::encrypt(t.grille, convention, text, unread);
    t.seed = rng();
    return t;
}

std::string centre_text(std::optional<Centre> centre) {
    return centre ? std::string(velmar::analysis::centre_name(*centre)) : "none";
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int run_case(const Case& c, const std::string& dir, int trials, std::uint64_t seed, int first) {
    const std::u16string heldout = velmar::bench::load_heldout(dir, c.language);
    const std::u16string documents =
        c.language == en ? heldout : velmar::bench::joined_fortunes(heldout);
    const velmar::bench::MessageSource source(documents, capitals(c.language));
    const auto messages = source.messages(c.min_letters, c.max_letters);
    if (messages.empty()) {
        std::cerr << dir << " holds no message for " << c.name << "\n";
        return 1;
    }
    std::mt19937_64 rng(seed);
    int run = 0;
    int solved = 0;
    int centre_right = 0;
    int side_right = 0;
    std::vector<double> seconds;
    for (int trial = 0; trial < trials; ++trial) {
        const Trial t = draw_trial(c, source, messages, trial, rng);
        if (trial < first) continue;
        CrackRequest request;
        request.cryptogram = t.cryptogram;
        if (c.language_given) request.language = c.language;
        request.limits.threads = 2;
        request.limits.seed = t.seed;
        request.limits.time_limit_seconds = c.guard_seconds;
        auto prepared = CrackJob::prepare(request);
        if (const auto* message = std::get_if<std::string>(&prepared)) {
            std::cerr << c.name << " trial " << trial << ": refused: " << *message << "\n";
            return 1;
        }
        const CrackReport report = std::get<CrackJob>(prepared).run({});
        ++run;
        const bool side_ok = report.side == c.side;
        const bool text_ok = side_ok && report.text.substr(0, t.letters.size()) == t.letters &&
                             report.end != SearchEnd::time_limit;
        const std::string centre = report.centre() ? std::string(*report.centre()) : "-";
        side_right += side_ok;
        solved += text_ok;
        centre_right += text_ok && centre == centre_text(t.centre);
        seconds.push_back(report.seconds);
        std::fprintf(stderr,
                     "%s trial %d: %s in %.2f s side %d centre %s (truth %s) end %d cryptogram "
                     "%016llx\n",
                     c.name.c_str(), trial, text_ok ? "solved" : "missed", report.seconds,
                     report.side, centre.c_str(), centre_text(t.centre).c_str(),
                     static_cast<int>(report.end),
                     static_cast<unsigned long long>(std::hash<std::u16string>{}(t.cryptogram)));
    }
    const char* n = c.name.c_str();
    std::printf(
        "%s.trials=%d\n%s.solved=%d\n%s.solved_share=%.3f\n%s.side_right=%d\n"
        "%s.centre_right=%d\n%s.median_seconds=%.2f\n%s.max_seconds=%.2f\n",
        n, run, n, solved, n, run ? static_cast<double>(solved) / run : 0.0, n, side_right, n,
        centre_right, n, median(seconds), n,
        seconds.empty() ? 0.0 : *std::max_element(seconds.begin(), seconds.end()));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "list") {
        for (const Case& c : cases)
            std::printf("%s %d %.0f\n", c.name.c_str(), c.default_trials, c.guard_seconds);
        return 0;
    }
    if (argc < 2) {
        std::cerr << "usage: odd_boards_bench HELDOUT_DIR [CASE|all [TRIALS [SEED [FIRST]]]]\n"
                     "       odd_boards_bench list\n";
        return 2;
    }
    const std::string dir = argv[1];
    const std::string which = argc >= 3 ? argv[2] : "all";
    const int trials = argc >= 4 ? std::atoi(argv[3]) : 0;
    const std::uint64_t seed = argc >= 5 ? std::strtoull(argv[4], nullptr, 10) : 2026;
    const int first = argc >= 6 ? std::atoi(argv[5]) : 0;
    bool any = false;
    for (const Case& c : cases) {
        if (which != "all" && which != c.name) continue;
        any = true;
        if (const int code = run_case(c, dir, trials > 0 ? trials : c.default_trials, seed, first))
            return code;
    }
    if (!any) {
        std::cerr << "no case named " << which << "\n";
        return 2;
    }
    return 0;
}
