#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <variant>
#include <vector>

#include "alphabet.h"
#include "language_model.h"
#include "search.h"
#include "turning_grille.h"

namespace velmar::solver {

struct CrackRequest {
    std::u16string cryptogram;  // white space is left out
    Language language = Language::english;
    std::optional<int> size;  // else the largest that fits whole blocks
    Convention convention;    // the reading tried, unless `automatic`
    bool automatic = false;   // try both directions and both readings
    int threads = 1;
    double time_limit_seconds = 0;
    std::uint64_t seed = 0;
    std::vector<std::u16string> cribs;
    int agreement = 3;
    std::uint64_t max_restarts = 0;
};

struct CrackCandidate {
    std::string key;  // bits, start position 0
    std::u16string text;
    double score = 0;
};

struct CrackReport {
    analysis::Grille grille{1};
    std::string key;
    std::u16string text;  // the whole decryption, padding included
    int size = 0;
    Convention convention;
    double score = 0;
    double seconds = 0;
    std::uint64_t restarts = 0;
    int text_length = 0;
    std::vector<CrackCandidate> candidates;  // N <= 3 only
    SearchEnd end = SearchEnd::agreed;
};

// A cryptogram checked and ready for the search.
class CrackJob {
public:
    // A clear message when the cryptogram cannot be a grille's (no letters, a length that
    // is not whole blocks of the size) or a crib cannot be in it.
    // The language table is loaded here (from beside `program_dir` when installed); a
    // table that cannot be read is a message too.
    static std::variant<CrackJob, std::string> prepare(
        const CrackRequest& request, const std::filesystem::path& program_dir = {});

    int size() const { return problem_.reading.size(); }
    CrackReport run(std::stop_token stop, SearchProgress* progress = nullptr) const;
    // The text a candidate reads, for a live status.
    std::u16string text_of(const Candidate& candidate) const;

private:
    CrackJob(const CrackRequest& request, const NgramModel& model, const NgramModel* spaced_model,
             const WordModel* words, std::u16string cryptogram, int size);

    std::u16string cryptogram_;
    std::unique_ptr<Scorer> scorer_;
    Problem problem_;
    SearchOptions options_;
};

}  // namespace velmar::solver
