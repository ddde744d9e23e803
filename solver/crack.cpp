#include "crack.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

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

// Turning a grille gives the same grille read from another start position.
std::vector<std::uint8_t> turned(std::vector<std::uint8_t> holes, int quarter_turns) {
    for (auto& h : holes)
        h = static_cast<std::uint8_t>((h + quarter_turns) & 3);
    return holes;
}

// The holes turned `quarter_turns` clockwise read, in `turn`, as the key read from this start.
int start_of(int quarter_turns, Turn turn) {
    return turn == Turn::clockwise ? quarter_turns & 3 : (4 - quarter_turns) & 3;
}

std::vector<Convention> all_conventions() {
    return {{Turn::clockwise, 0, false},
            {Turn::counterclockwise, 0, false},
            {Turn::clockwise, 0, true},
            {Turn::counterclockwise, 0, true}};
}

}  // namespace

CrackJob::CrackJob(const CrackRequest& request, const NgramModel& model,
                   const NgramModel* spaced_model, const WordModel* words,
                   std::u16string cryptogram, int size)
    : cryptogram_(std::move(cryptogram)),
      scorer_(std::make_unique<Scorer>(model, request.language, spaced_model, words)),
      problem_{Reading(size, static_cast<int>(cryptogram_.size()) / (4 * size * size)),
               scorer_.get(),
               scorer_->encode(cryptogram_),
               {}} {
    for (const auto& crib : request.cribs)
        problem_.cribs.push_back(scorer_->encode(crib));
    options_.threads = request.threads;
    options_.seed = request.seed;
    options_.time_limit_seconds = request.time_limit_seconds;
    options_.agreement = request.agreement;
    options_.max_restarts = request.max_restarts;
    // The key is found at start position 0: another start would only turn the key found.
    Convention asked = request.convention;
    asked.start = 0;
    // Every key of a small grille is read in all four ways; a search reads forwards and
    // backwards and tells the direction from the joins of the blocks.
    const bool exhaustive = size <= largest_exhaustive_size;
    options_.conventions = !request.automatic ? std::vector{asked}
                           : exhaustive       ? all_conventions()
                                              : std::vector<Convention>{{Turn::clockwise, 0, false},
                                                                        {Turn::clockwise, 0, true}};
    options_.either_turn = request.automatic && !exhaustive;
    readings_ = request.automatic ? all_conventions() : std::vector{asked};
}

std::variant<CrackJob, std::string> CrackJob::prepare(const CrackRequest& request,
                                                      const std::filesystem::path& program_dir) {
    std::u16string cryptogram = without_white_space(request.cryptogram);
    const Alphabet alphabet(request.language);
    const bool has_letter = std::any_of(cryptogram.begin(), cryptogram.end(), [&](char16_t c) {
        return alphabet.classify(c).kind == Symbol::Kind::letter;
    });
    if (!has_letter)
        return std::string("the cryptogram holds no letters of the language '") +
               std::string(language_code(request.language)) + "'";
    if (request.size && (*request.size < 1 || *request.size > 15))
        return std::string("the size must be a whole number from 1 to 15");
    const auto fit = analysis::whole_block_size(
        cryptogram.size(), request.size,
        "the cryptogram has " + decimal(cryptogram.size()) + " characters (white space left out)");
    if (const auto* reason = std::get_if<std::string>(&fit)) return *reason;
    const int size = std::get<int>(fit);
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
    const NgramModel* model = nullptr;
    const NgramModel* spaced_model = nullptr;
    const WordModel* words = nullptr;
    try {
        const Variant variant = variant_for(request.language, cryptogram);
        model = &language_model(request.language, variant, program_dir);
        if (variant == Variant::letters) {
            spaced_model = &language_model(request.language, Variant::spaced, program_dir);
            words = &word_model(request.language, program_dir);
        }
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
    return CrackJob(request, *model, spaced_model, words, std::move(cryptogram), size);
}

std::u16string CrackJob::text_of(const Candidate& candidate) const {
    std::u16string text(cryptogram_.size(), u' ');
    if (candidate.holes.size() == static_cast<std::size_t>(problem_.reading.groups()))
        problem_.reading.read(candidate.holes, candidate.convention, cryptogram_.data(),
                              text.data());
    return text;
}

std::pair<std::vector<std::uint8_t>, std::vector<CrackAlternative>> CrackJob::readings_of(
    const Candidate& found) const {
    struct Read {
        int quarter_turns;
        CrackAlternative alternative;
    };
    std::vector<Read> reads;
    for (const Convention convention : readings_) {
        Objective objective(problem_, convention);
        for (int k = 0; k < 4; ++k) {
            const auto holes = turned(found.holes, k);
            std::u16string text(cryptogram_.size(), u' ');
            problem_.reading.read(holes, convention, cryptogram_.data(), text.data());
            reads.push_back({k, {convention, objective.start_score(holes), std::move(text)}});
        }
    }
    // Equal scores keep the search's own reading first.
    std::stable_sort(reads.begin(), reads.end(), [](const Read& a, const Read& b) {
        return a.alternative.score > b.alternative.score;
    });
    const int best_turns = reads.front().quarter_turns;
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

CrackReport CrackJob::run(std::stop_token stop, SearchProgress* progress) const {
    const SearchResult found = search(problem_, options_, std::move(stop), progress);
    CrackReport report;
    report.size = size();
    report.convention = found.best.convention;
    report.score = found.best.score;
    report.seconds = found.seconds;
    report.restarts = found.restarts;
    report.end = found.end;
    report.blocks = problem_.reading.blocks();
    if (!found.best.holes.empty()) {
        const auto [holes, readings] = readings_of(found.best);
        report.convention = readings.front().convention;
        report.score = readings.front().score;
        report.grille = problem_.reading.grille(holes);
        report.key = problem_.reading.bits(holes);
        // The analysis library reads the text: the search's own fast reading only chose it.
        report.text = analysis::decrypt(report.grille, report.convention, cryptogram_);
        report.text_length =
            Objective(problem_, report.convention).reading_score(holes).text_length;
        report.alternatives = readings;
        report.confidence = confidence_of(readings);
        // A search stopped before its stopping rule confirmed the grille may not have found
        // the likeliest one, which no reading of the grille it has can tell.
        if (found.end != SearchEnd::agreed && found.end != SearchEnd::exhausted)
            report.confidence = std::min(report.confidence, weights::unconfirmed_confidence);
    }
    for (const auto& c : found.candidates)
        report.candidates.push_back({problem_.reading.bits(c.holes), text_of(c), c.score});
    return report;
}

}  // namespace velmar::solver
