#include "crack.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>

#include "crack_limits.h"
#include "known_plaintext.h"
#include "objective.h"
#include "permutation.h"
#include "scoring_weights.h"
#include "utf8_text.h"
#include "white_space.h"

namespace velmar::solver {

namespace {

std::string decimal(std::size_t value) {
    return std::to_string(value);
}

std::vector<Convention> all_conventions() {
    return {{Turn::clockwise, 0, false},
            {Turn::counterclockwise, 0, false},
            {Turn::clockwise, 0, true},
            {Turn::counterclockwise, 0, true}};
}

// The smallest size a run without a size tries when a larger one fits too. A grille of
// size 1 or 2 moves each letter only a few places, so a message in many of its blocks is
// hardly hidden, and a cryptogram that also fills the blocks of a larger size is taken as
// before, by its length: 400 letters are N = 10 or N = 5, never 25 blocks of N = 2.
constexpr int smallest_size_tried = 3;

// A probe is this many restarts of an annealed size: enough for the right size to read
// far better than any wrong one, which only ever reads garbage, and few enough that the
// wrong sizes cost little: bench/goals_bench n5x4_en_unknown_size took the right size in
// 10 of 10 trials with it, in a median of 3.0 s.
constexpr std::uint64_t probe_restarts = 4;

// The probes together take at most this share of a time limit, so that the full search
// on the size chosen keeps the rest.
constexpr double probe_share = 0.5;

// A language is probed when the cryptogram's letters give it at least this probability,
// and at most this many are: see bench/language_bench.
constexpr double least_language_share = 0.01;
constexpr std::size_t most_languages_probed = 3;

// The languages a run without a language tries: the likeliest, and those the letters
// leave in doubt.
std::vector<Language> languages_to_probe(const std::vector<LanguageGuess>& ranking) {
    std::vector<Language> languages;
    for (const LanguageGuess& guess : ranking)
        if (languages.empty() ||
            (guess.score >= least_language_share && languages.size() < most_languages_probed))
            languages.push_back(guess.language);
    return languages;
}

// Every size from smallest_size_tried up whose blocks the cryptogram fills, largest first;
// when there is none, `largest`, the size below it that whole_block_size chose.
std::vector<int> sizes_to_try(std::size_t length, int largest) {
    std::vector<int> sizes;
    for (int n = largest; n >= smallest_size_tried; --n)
        if (length % static_cast<std::size_t>(4 * n * n) == 0) sizes.push_back(n);
    if (sizes.empty()) sizes.push_back(largest);
    return sizes;
}

using Clock = std::chrono::steady_clock;

}  // namespace

CrackJob::CrackJob(const CrackRequest& request, const std::vector<Models>& models,
                   std::u16string cryptogram, const std::vector<int>& sizes,
                   std::vector<LanguageGuess> ranking)
    : cryptogram_(std::move(cryptogram)), ranking_(std::move(ranking)) {
    // The key is found at start position 0: another start would only turn the key found.
    Convention asked = request.convention;
    asked.start = 0;
    for (const Models& m : models) {
        // A scorer does not depend on the size, so every board of its language shares it and
        // the cryptogram it encodes.
        scorers_.push_back(std::make_unique<Scorer>(*m.model, m.language, m.spaced_model, m.words));
        const Scorer* scorer = scorers_.back().get();
        const std::vector<Code> encoded = scorer->encode(cryptogram_);
        std::vector<std::vector<Code>> cribs;
        for (const auto& crib : request.cribs)
            cribs.push_back(scorer->encode(crib));
        for (const int size : sizes) {
            Board board{{Reading(size, static_cast<int>(cryptogram_.size()) / (4 * size * size)),
                         scorer, encoded, cribs},
                        {},
                        m.language};
            SearchOptions& options = board.options;
            options.threads = request.threads;
            options.seed = request.seed;
            options.time_limit_seconds = request.time_limit_seconds;
            options.agreement = request.agreement;
            options.max_restarts = request.max_restarts;
            // Every key of a small grille is read in all four ways; a search reads forwards and
            // backwards and tells the direction from the joins of the blocks.
            const bool exhaustive = size <= largest_exhaustive_size;
            options.conventions = !request.automatic ? std::vector{asked}
                                  : exhaustive
                                      ? all_conventions()
                                      : std::vector<Convention>{{Turn::clockwise, 0, false},
                                                                {Turn::clockwise, 0, true}};
            options.either_turn = request.automatic && !exhaustive;
            options.locked = request.locked;
            boards_.push_back(std::move(board));
        }
    }
    readings_ = request.automatic ? all_conventions() : std::vector{asked};
}

std::variant<CrackJob, std::string> CrackJob::prepare(const CrackRequest& request,
                                                      const std::filesystem::path& program_dir) {
    if (auto refusal = too_long_to_crack(request.cryptogram)) return *refusal;
    std::u16string cryptogram = without_white_space(request.cryptogram);
    std::vector<LanguageGuess> ranking;
    std::vector<Language> languages;
    if (request.language) {
        languages.push_back(*request.language);
    } else {
        try {
            ranking = guess_languages(cryptogram, all_languages(), program_dir);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        if (ranking.empty())
            return std::string(
                "the cryptogram holds no letters that a built-in language is written in "
                "(see 'language list'); --language-file reads it with a model of your own");
        languages = languages_to_probe(ranking);
    }
    // The likeliest language judges the cribs; every language probed can write the
    // cryptogram's letters.
    const Alphabet alphabet(languages.front());
    const bool has_letter = std::any_of(cryptogram.begin(), cryptogram.end(), [&](char16_t c) {
        return alphabet.classify(c).kind == Symbol::Kind::letter;
    });
    if (!has_letter)
        return std::string("the cryptogram holds no letters of the language '") +
               std::string(language_code(languages.front())) + "'";
    if (request.size && (*request.size < 1 || *request.size > 15))
        return std::string("the size must be a whole number from 1 to 15");
    const auto fit = analysis::whole_block_size(
        cryptogram.size(), request.size,
        "the cryptogram has " + decimal(cryptogram.size()) + " characters (white space left out)");
    if (const auto* reason = std::get_if<std::string>(&fit)) return *reason;
    // An asked size is the only one tried; without one, whole_block_size gives the largest.
    const std::vector<int> sizes = request.size
                                       ? std::vector{std::get<int>(fit)}
                                       : sizes_to_try(cryptogram.size(), std::get<int>(fit));
    if (!request.locked.empty()) {
        if (!request.size)
            return std::string(
                "locked groups need the size to be given: they are groups of one board");
        const int size = sizes.front();
        const auto groups = static_cast<std::size_t>(size * size);
        if (request.locked.size() != groups)
            return "the locks give " + decimal(request.locked.size()) + " groups, not the " +
                   decimal(groups) + " of a board of size " + std::to_string(size);
        for (std::size_t g = 0; g < groups; ++g)
            if (request.locked[g] < -1 || request.locked[g] > 3)
                return "the lock of group " + decimal(g) + " is " +
                       std::to_string(request.locked[g]) +
                       ": it must be the member 0 to 3 that is the hole, or -1 for a free group";
    }
    // A crib can only be in the text when the cryptogram holds each of its letters often enough.
    std::map<std::pair<int, int>, std::size_t> held;
    for (char16_t c : cryptogram) {
        const Symbol s = alphabet.classify(c);
        ++held[{static_cast<int>(s.kind), s.letter}];
    }
    for (const auto& crib : request.cribs) {
        if (crib.empty()) return std::string("a crib must hold at least one letter");
        std::map<std::pair<int, int>, std::size_t> needed;
        for (std::size_t i = 0; i < crib.size(); ++i) {
            const Symbol s = alphabet.classify(crib[i]);
            if (s.kind == Symbol::Kind::other)
                return "the crib '" + encode_utf8(crib) + "' holds '" +
                       encode_utf8(character_at(crib, i)) +
                       "', which is neither a letter of the language nor a word gap";
            ++needed[{static_cast<int>(s.kind), s.letter}];
        }
        for (const auto& [symbol, count] : needed)
            if (held[symbol] < count)
                return "the crib '" + encode_utf8(crib) +
                       "' cannot be in this cryptogram: it needs more of one of its letters "
                       "than the cryptogram holds";
    }
    std::vector<Models> models;
    try {
        for (const Language language : languages) {
            Models m{language, nullptr, nullptr, nullptr};
            const Variant variant = variant_for(language, cryptogram);
            m.model = &language_model(language, variant, program_dir);
            if (variant == Variant::letters) {
                m.spaced_model = &language_model(language, Variant::spaced, program_dir);
                m.words = &word_model(language, program_dir);
            }
            models.push_back(m);
        }
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
    return CrackJob(request, models, std::move(cryptogram), sizes, std::move(ranking));
}

std::vector<int> CrackJob::sizes() const {
    std::vector<int> sizes;
    for (const Board& board : boards_)
        if (board.language == boards_.front().language)
            sizes.push_back(board.problem.reading.size());
    return sizes;
}

std::vector<Language> CrackJob::languages() const {
    std::vector<Language> languages;
    for (const Board& board : boards_)
        if (languages.empty() || languages.back() != board.language)
            languages.push_back(board.language);
    return languages;
}

// A candidate's holes, one per group, tell its size: N² differs for every N. Boards of one
// size in several languages read a candidate alike, so the first of them serves.
const CrackJob::Board* CrackJob::board_of(const Candidate& candidate) const {
    for (const Board& board : boards_)
        if (candidate.holes.size() == static_cast<std::size_t>(board.problem.reading.groups()))
            return &board;
    return nullptr;
}

int CrackJob::size_of(const Candidate& candidate) const {
    const Board* board = board_of(candidate);
    return board ? board->problem.reading.size() : 0;
}

analysis::Grille CrackJob::grille_of(const Candidate& candidate) const {
    const Board* board = board_of(candidate);
    return board ? board->problem.reading.grille(candidate.holes) : analysis::Grille(1);
}

int CrackJob::text_length_of(const analysis::Grille& key_at_start_0, Convention convention) const {
    const Problem& problem = boards_.front().problem;
    const Reading& reading = problem.reading;
    if (key_at_start_0.size() != reading.size() || !key_at_start_0.is_valid())
        return static_cast<int>(cryptogram_.size());
    std::string bits(static_cast<std::size_t>(reading.cells()), '0');
    for (int c = 0; c < reading.cells(); ++c)
        if (key_at_start_0.is_hole(c)) bits[static_cast<std::size_t>(c)] = '1';
    // The start is read as the key turned to start 0 (start_of is its own inverse).
    const auto holes =
        turned(reading.holes_from_bits(bits), start_of(convention.start, convention.turn));
    convention.start = 0;
    return Objective(problem, convention).reading_score(holes).text_length;
}

std::u16string CrackJob::text_of(const Candidate& candidate) const {
    std::u16string text(cryptogram_.size(), u' ');
    if (const Board* board = board_of(candidate))
        board->problem.reading.read(candidate.holes, candidate.convention, cryptogram_.data(),
                                    text.data());
    return text;
}

std::pair<std::vector<std::uint8_t>, std::vector<CrackAlternative>> CrackJob::readings_of(
    const Board& board, const Candidate& found) const {
    const Problem& problem = board.problem;
    struct Read {
        int quarter_turns;
        CrackAlternative alternative;
    };
    std::vector<Candidate> grilles;
    for (const Convention convention : readings_)
        for (int k = 0; k < 4; ++k)
            grilles.push_back({turned(found.holes, k), convention});
    const std::vector<double> scores = start_scores(problem, grilles, board.options.threads);
    std::vector<Read> reads;
    for (std::size_t i = 0; i < grilles.size(); ++i) {
        const Candidate& grille = grilles[i];
        std::u16string text(cryptogram_.size(), u' ');
        problem.reading.read(grille.holes, grille.convention, cryptogram_.data(), text.data());
        reads.push_back({static_cast<int>(i % 4), {grille.convention, scores[i], std::move(text)}});
    }
    // Equal scores keep the search's own reading first.
    std::stable_sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
        return a.alternative.score > b.alternative.score;
    });
    // Locked holes hold in the key at start position 0, so with locks the key stays as found
    // and the starts are counted from it.
    const int best_turns = any_locked(board.options.locked) ? 0 : reads.front().quarter_turns;
    std::vector<CrackAlternative> alternatives;
    for (auto& read : reads) {
        read.alternative.convention.start =
            start_of(read.quarter_turns - best_turns, read.alternative.convention.turn);
        alternatives.push_back(std::move(read.alternative));
    }
    return {turned(found.holes, best_turns), std::move(alternatives)};
}

double confidence_of(const std::vector<CrackAlternative>& readings) {
    double total = 0;
    for (const auto& r : readings)
        total +=
            std::pow(10.0, (r.score - readings.front().score) / weights::confidence_temperature);
    return 1.0 / total;
}

CrackReport CrackJob::report_of(const Board& board, const SearchResult& found) const {
    const Problem& problem = board.problem;
    CrackReport report;
    report.size = problem.reading.size();
    report.language = board.language;
    report.languages = ranking_;
    report.convention = found.best.convention;
    report.score = found.best.score;
    report.seconds = found.seconds;
    report.restarts = found.restarts;
    report.end = found.end;
    report.blocks = problem.reading.blocks();
    if (!found.best.holes.empty()) {
        const auto [holes, readings] = readings_of(board, found.best);
        report.convention = readings.front().convention;
        report.score = readings.front().score;
        report.grille = problem.reading.grille(holes);
        report.key = problem.reading.bits(holes);
        // The analysis library reads the text: the search's own fast reading only chose it.
        report.text = analysis::decrypt(report.grille, report.convention, cryptogram_);
        // The reading's start is the key turned to start 0 (start_of is its own inverse).
        Convention at_start_0 = report.convention;
        at_start_0.start = 0;
        const TextScore reading =
            Objective(problem, at_start_0)
                .reading_score(
                    turned(holes, start_of(report.convention.start, report.convention.turn)));
        report.text_length = reading.text_length;
        report.alternatives = readings;
        // The confidence is that of the reading and of where its text ends.
        report.end_share = reading.end_share;
        report.confidence = confidence_of(readings) * reading.end_share;
        // A search stopped before its stopping rule confirmed the grille may not have found
        // the likeliest one, which no reading of the grille it has can tell.
        if (found.end != SearchEnd::agreed && found.end != SearchEnd::exhausted)
            report.confidence = std::min(report.confidence, weights::unconfirmed_confidence);
    }
    for (const auto& c : found.candidates)
        report.candidates.push_back({problem.reading.bits(c.holes), text_of(c), c.score});
    return report;
}

CrackReport CrackJob::run(std::stop_token stop, SearchProgress* progress) const {
    if (boards_.size() == 1) {
        const Board& board = boards_.front();
        return report_of(board, search(board.problem, board.options, std::move(stop), progress));
    }
    // Every board holds the same letters, so the reading scores of different sizes and
    // languages are log10 likelihoods of one cryptogram, text and padding, and compare as
    // they are: a wrong size reads garbage, far below the language, and a wrong language
    // reads the right text less likely than the right one. A wrong size never reaches the
    // stopping rule, though, as its restarts find different garbage, so only the board
    // chosen is searched to the end.
    const auto started = Clock::now();
    const double limit = boards_.front().options.time_limit_seconds;
    std::optional<Clock::time_point> deadline;
    if (limit > 0)
        deadline = started + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(limit));
    const auto seconds_left = [&] {
        return std::chrono::duration<double>(*deadline - Clock::now()).count();
    };
    const auto stopped = [&] {
        return stop.stop_requested() || (deadline && Clock::now() >= *deadline);
    };
    // A grille that a probe confirmed is read in every language of its size, and the one that
    // reads it best is reported: related languages find the same grille, so their probes are
    // left out (see Step 1).
    std::vector<int> confirmed_sizes;
    const auto is_confirmed = [&](int size) {
        return std::find(confirmed_sizes.begin(), confirmed_sizes.end(), size) !=
               confirmed_sizes.end();
    };
    const auto finish = [&](const Board& board, SearchResult found) {
        found.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        const Board* reading = &board;
        if (!found.best.holes.empty() && is_confirmed(board.problem.reading.size())) {
            double best = -std::numeric_limits<double>::infinity();
            for (const Board& other : boards_) {
                if (other.problem.reading.size() != board.problem.reading.size()) continue;
                const double value = Objective(other.problem, found.best.convention)
                                         .reading_score(found.best.holes)
                                         .value;
                if (value > best || (value == best && &other == &board)) {
                    best = value;
                    reading = &other;
                }
            }
        }
        return report_of(*reading, found);
    };
    // An annealed probe confirms its grille when two of its restarts found it; another
    // language of the same size would only find it again. Every key of a small grille is
    // tried in each language instead: that costs little, and a short text's best key may
    // differ from one language to another.
    const auto confirms = [](const SearchResult& found) {
        if (found.best.holes.empty() || found.end == SearchEnd::exhausted) return false;
        if (found.end == SearchEnd::agreed) return true;
        int finding = 0;
        for (const Candidate& c : found.completed)
            finding += same_grille(c, found.best) ? 1 : 0;
        return finding >= 2;
    };

    // Step 1. Probe every board (each language, likeliest first, and each of its sizes,
    // largest first) but those of a size whose grille a likelier language's probe confirmed,
    // with the first restarts of its search (the
    // same restarts, from the same seed, as the full search begins with). A size up to 3 is
    // probed by trying every key, its full search (four times as long with --auto, about
    // a second for each convention). The first probe runs even after a stop request, so
    // that there is a reading to report.
    struct Probe {
        const Board* board;
        SearchResult found;
        bool whole;  // the probe was the size's full search
    };
    std::vector<Probe> probes;
    std::size_t left_out = 0;
    const bool several_languages = languages().size() > 1;
    for (const Board& board : boards_) {
        if (several_languages && is_confirmed(board.problem.reading.size())) {
            ++left_out;
            continue;
        }
        SearchOptions options = board.options;
        if (options.max_restarts == 0 || options.max_restarts > probe_restarts)
            options.max_restarts = probe_restarts;
        if (deadline)
            options.time_limit_seconds =
                std::max(1e-9, std::min(seconds_left(),
                                        limit * probe_share / static_cast<double>(boards_.size())));
        SearchResult found = search(board.problem, options, stop, progress);
        const bool whole = found.end == SearchEnd::agreed || found.end == SearchEnd::exhausted ||
                           (found.end == SearchEnd::restart_limit &&
                            options.max_restarts == board.options.max_restarts);
        if (several_languages && confirms(found))
            confirmed_sizes.push_back(board.problem.reading.size());
        probes.push_back({&board, std::move(found), whole});
        if (stopped()) break;
    }

    // Step 2. The board whose best probe reading scores highest is the likeliest; equal
    // scores keep the earlier board, the likelier language and the larger size.
    const Probe* chosen = &probes.front();
    for (const Probe& probe : probes)
        if (!probe.found.best.holes.empty() &&
            (chosen->found.best.holes.empty() || probe.found.best.score > chosen->found.best.score))
            chosen = &probe;
    const bool all_probed = probes.size() + left_out == boards_.size() && !stop.stop_requested();
    if (chosen->whole && all_probed) return finish(*chosen->board, chosen->found);
    if (stopped()) {
        // The board was chosen from the probes that ran, so the run was cut short.
        SearchResult found = chosen->found;
        found.end = stop.stop_requested() ? SearchEnd::interrupted : SearchEnd::time_limit;
        return finish(*chosen->board, std::move(found));
    }

    // Step 3. The full search on that board alone, in what is left of the time limit, going
    // on from the restarts its probe completed. Cut short before it finds better, it keeps
    // the probe's reading.
    SearchOptions options = chosen->board->options;
    if (deadline) options.time_limit_seconds = std::max(1e-9, seconds_left());
    options.resumed = chosen->found.completed;
    SearchResult found = search(chosen->board->problem, options, stop, progress);
    if (found.best.holes.empty() || found.best.score < chosen->found.best.score) {
        const SearchEnd end = found.end;
        found = chosen->found;
        found.end = end;
    }
    return finish(*chosen->board, std::move(found));
}

}  // namespace velmar::solver
