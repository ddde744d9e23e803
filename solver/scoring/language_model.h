#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "solver/alphabet.h"

namespace velmar::solver {

// Every model holds the n-grams of orders 1 to ngram_order. The counter, the tables and
// the walk (ngram_walk.h) all follow this constant; the table file's format version says
// it, so a table of another order needs a new version (see decode_table_file).
inline constexpr int ngram_order = 4;

// N-gram counts hold the letter n-grams of one corpus, as the table builder collects them and
// the table files keep them: orders 1 to ngram_order over `symbols` symbols (the letters, and
// the gap when the model has one).
struct NgramCounts {
    int symbols = 0;
    // The count of every character seen includes those that break n-grams.
    std::uint64_t characters = 0;
    std::uint64_t others = 0;  // counts the characters that break n-grams
    // Order k + 1 is dense: symbols^(k+1) counts.
    std::vector<std::uint32_t> counts[ngram_order];
};

// Sparse n-gram counts keep the index order in which a table file holds them.
struct SparseCounts {
    int symbols = 0;
    std::uint64_t characters = 0;
    std::uint64_t others = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> entries[ngram_order];
};

// Table counts hold both models of one language, as one table file holds them.
struct TableCounts {
    SparseCounts spaced;
    SparseCounts letters;
};

// One model gives the cost (-log10 probability, in thousandths) of a symbol given up to
// ngram_order - 1 before it, smoothed by Witten-Bell interpolation so that every n-gram has
// a finite cost.
class NgramModel {
public:
    static constexpr double cost_unit = 0.001;

    explicit NgramModel(const SparseCounts& counts);

    int symbols() const { return symbols_; }
    // A table packs the context and the symbol base `symbols()`, the symbol last, `order`
    // symbols in all.
    const std::uint16_t* table(int order) const {
        return tables_[static_cast<std::size_t>(order - 1)].data();
    }
    double log_probability(int order, std::size_t index) const {
        return -cost_unit * table(order)[index];
    }
    // The backward table reads the same counts backwards: a symbol given up to
    // ngram_order - 1 after it, packed the same way with the symbol last. It is built on first
    // use, as only a spaced text's start position needs it; thread-safe.
    const std::uint16_t* backward_table(int order) const;
    // The other cost is the log10 chance of one character that breaks n-grams.
    float other_cost() const { return other_cost_; }

private:
    int symbols_ = 0;
    float other_cost_ = 0;
    struct Backward {
        std::once_flag built;
        SparseCounts counts;
        std::vector<std::uint16_t> tables[ngram_order];
    };

    std::vector<std::uint16_t> tables_[ngram_order];
    std::shared_ptr<Backward> backward_;
};

// A language has two models: one with word gaps, one of letters only.
enum class Variant { spaced, letters };

class ByteReader;

// The counts of both models, sparse (index gaps and counts as base-128 varints), as a table
// file and a model file hold them after their headers; decoding checks them against the
// alphabet's letter count and throws std::runtime_error at counts that do not fit.
void encode_table_counts(std::string& out, const NgramCounts& spaced, const NgramCounts& letters);
TableCounts decode_table_counts(ByteReader& in, int letter_count);

// The table file of one language holds a magic word, then the counts of both models.
std::string encode_table_file(Language language, const NgramCounts& spaced,
                              const NgramCounts& letters);

// Decoding reads the whole file, both models, and refuses it (std::runtime_error with a
// message naming what is wrong) unless it ends where the letters-only counts end.
TableCounts decode_table_file(std::span<const std::uint8_t> bytes, Language language);
// Reads and decodes one table file; the message of a bad file names the file.
TableCounts load_table_file(const std::filesystem::path& file, Language language);

// The tables of a built-in `language` are in the installed data folder beside the program
// when there is one, else in the source tree's `data/languages`; a loaded language's are in
// its model file.
std::filesystem::path language_table_path(Language language,
                                          const std::filesystem::path& program_dir = {});

// Each language's table file is read and decoded once per process, and each model built
// once, when first asked for; thread-safe. Throws as load_table_file.
const NgramModel& language_model(Language language, Variant variant,
                                 const std::filesystem::path& program_dir = {});

// Returns each symbol's probability alone (order 1), exactly as language_model's table gives
// it, without building the model when it is not built yet: telling a cryptogram's language
// reads the unigrams of every language, and needs the whole model of one at most.
std::vector<double> unigram_shares(Language language, Variant variant,
                                   const std::filesystem::path& program_dir = {});

}  // namespace velmar::solver
