#include "solver/scoring/language_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "solver/portable_math.h"
#include "solver/scoring/data_file.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/scoring_weights.h"

namespace velmar::solver {

namespace {

constexpr Magic magic{'V', 'G', 'L', 'M'};
// Version 1 holds orders 1 to 4 of both models; a table of another order is another version.
constexpr std::uint8_t format_version = 1;
static_assert(ngram_order == 4, "the table file's version 1 holds n-grams of orders 1 to 4");

std::size_t power(int base, int exponent) {
    std::size_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= static_cast<std::size_t>(base);
    return result;
}

void encode_counts(std::string& out, const NgramCounts& counts) {
    out.push_back(static_cast<char>(counts.symbols));
    put_varint(out, counts.characters);
    put_varint(out, counts.others);
    for (const auto& table : counts.counts) {
        std::uint64_t entries = 0;
        for (auto c : table)
            entries += c != 0;
        put_varint(out, entries);
        std::size_t previous = 0;
        for (std::size_t i = 0; i < table.size(); ++i) {
            if (table[i] == 0) continue;
            put_varint(out, i - previous);
            put_varint(out, table[i]);
            previous = i;
        }
    }
}

SparseCounts decode_counts(ByteReader& in, int expected_symbols) {
    SparseCounts counts;
    counts.symbols = in.byte();
    if (counts.symbols != expected_symbols)
        throw std::runtime_error("the table file's alphabet does not fit its language");
    counts.characters = in.varint();
    counts.others = in.varint();
    for (int order = 1; order <= ngram_order; ++order) {
        auto& entries = counts.entries[order - 1];
        const std::uint64_t size = power(counts.symbols, order);
        const std::uint64_t count = in.varint();
        if (count > size) throw std::runtime_error("the table file has too many entries");
        entries.reserve(static_cast<std::size_t>(count));
        std::uint64_t index = 0;
        for (std::uint64_t e = 0; e < count; ++e) {
            const std::uint64_t gap = in.varint();
            if (e > 0 && gap == 0) throw std::runtime_error("the table file repeats an entry");
            // A gap is held below what is left of the table before it is added, so that a
            // huge one cannot wrap the index around to one before it.
            if (gap >= size - index)
                throw std::runtime_error("the table file holds an entry out of range");
            index += gap;
            const std::uint64_t value = in.varint();
            if (value == 0 || value > UINT32_MAX)
                throw std::runtime_error("the table file holds an entry out of range");
            entries.emplace_back(static_cast<std::uint32_t>(index),
                                 static_cast<std::uint32_t>(value));
        }
    }
    return counts;
}

std::uint16_t cost(double probability) {
    const double c = -portable::log10(probability) / NgramModel::cost_unit;
    return static_cast<std::uint16_t>(std::clamp(std::lround(c), 0L, 65535L));
}

// Order 1 adds one to every count, so that a letter never seen still has a cost.
std::vector<double> order1_probabilities(const SparseCounts& counts) {
    const auto a = static_cast<std::size_t>(counts.symbols);
    std::vector<double> c(a, 0.0);
    double total = 0;
    for (const auto& [index, count] : counts.entries[0]) {
        c[index] = count;
        total += count;
    }
    std::vector<double> p(a);
    for (std::size_t s = 0; s < a; ++s)
        p[s] = (c[s] + 1.0) / (total + static_cast<double>(a));
    return p;
}

std::vector<std::uint16_t> order1_costs(const SparseCounts& counts) {
    std::vector<std::uint16_t> costs;
    for (const double p : order1_probabilities(counts))
        costs.push_back(cost(p));
    return costs;
}

// Reversing the counts reads the text backwards: each n-gram has its symbols in reverse order.
SparseCounts reversed(const SparseCounts& counts) {
    SparseCounts out = counts;
    const auto a = static_cast<std::uint32_t>(counts.symbols);
    for (int order = 2; order <= ngram_order; ++order) {
        for (auto& [index, count] : out.entries[order - 1]) {
            std::uint32_t rest = index;
            std::uint32_t turned = 0;
            for (int k = 0; k < order; ++k) {
                turned = turned * a + rest % a;
                rest /= a;
            }
            index = turned;
        }
        std::sort(out.entries[order - 1].begin(), out.entries[order - 1].end());
    }
    return out;
}

void build_tables(const SparseCounts& counts, std::vector<std::uint16_t> (&tables_)[ngram_order]) {
    const int symbols_ = counts.symbols;
    const auto a = static_cast<std::size_t>(symbols_);
    std::vector<double> lower_p = order1_probabilities(counts);
    tables_[0].resize(a);
    for (std::size_t s = 0; s < a; ++s)
        tables_[0][s] = cost(lower_p[s]);
    // Higher orders use Witten-Bell, each context mixing its own counts with the order below,
    // weighted by how many different symbols followed it. A context never seen takes the
    // order below as it is, which is most of them and keeps loading fast.
    for (int order = 2; order <= ngram_order; ++order) {
        const auto& entries = counts.entries[static_cast<std::size_t>(order - 1)];
        const auto& lower = tables_[static_cast<std::size_t>(order - 2)];
        const std::size_t contexts = power(symbols_, order - 1);
        const std::size_t lower_contexts = contexts / a;
        const bool last = order == ngram_order;
        auto& t = tables_[static_cast<std::size_t>(order - 1)];
        t.resize(contexts * a);
        std::vector<double> p(last ? 0 : contexts * a);
        std::vector<double> q(a);
        std::size_t e = 0;
        for (std::size_t context = 0; context < contexts; ++context) {
            // The lower order drops the oldest symbol of the context.
            const std::size_t lower_row = (context % lower_contexts) * a;
            const std::size_t row = context * a;
            const std::size_t first = e;
            double seen = 0;
            while (e < entries.size() && entries[e].first < row + a)
                seen += entries[e++].second;
            if (first == e) {
                std::copy_n(lower.begin() + static_cast<std::ptrdiff_t>(lower_row), a,
                            t.begin() + static_cast<std::ptrdiff_t>(row));
                if (!last)
                    std::copy_n(lower_p.begin() + static_cast<std::ptrdiff_t>(lower_row), a,
                                p.begin() + static_cast<std::ptrdiff_t>(row));
                continue;
            }
            const double kinds = static_cast<double>(e - first);
            for (std::size_t s = 0; s < a; ++s)
                q[s] = kinds * lower_p[lower_row + s];
            for (std::size_t k = first; k < e; ++k)
                q[entries[k].first - row] += entries[k].second;
            for (std::size_t s = 0; s < a; ++s) {
                q[s] /= seen + kinds;
                t[row + s] = cost(q[s]);
                if (!last) p[row + s] = q[s];
            }
        }
        lower_p = std::move(p);
    }
}

}  // namespace

NgramModel::NgramModel(const SparseCounts& counts) : symbols_(counts.symbols) {
    build_tables(counts, tables_);
    backward_ = std::make_shared<Backward>();
    backward_->counts = counts;
    // Characters outside the alphabet take their share of the corpus, never less than the
    // floor, spread evenly over their kinds.
    const double other_share =
        counts.characters == 0
            ? weights::other_share_floor
            : std::max(weights::other_share_floor,
                       static_cast<double>(counts.others) / static_cast<double>(counts.characters));
    other_cost_ = static_cast<float>(portable::log10(other_share / weights::other_kinds));
}

const std::uint16_t* NgramModel::backward_table(int order) const {
    std::call_once(backward_->built, [this] {
        build_tables(reversed(backward_->counts), backward_->tables);
        backward_->counts = {};
    });
    return backward_->tables[static_cast<std::size_t>(order - 1)].data();
}

void encode_table_counts(std::string& out, const NgramCounts& spaced, const NgramCounts& letters) {
    encode_counts(out, spaced);
    encode_counts(out, letters);
}

TableCounts decode_table_counts(ByteReader& in, int letter_count) {
    // The spaced model has the letters and the gap, the letters-only model the letters.
    TableCounts counts;
    counts.spaced = decode_counts(in, letter_count + 1);
    counts.letters = decode_counts(in, letter_count);
    return counts;
}

std::string encode_table_file(Language language, const NgramCounts& spaced,
                              const NgramCounts& letters) {
    std::string out;
    put_header(out, magic, format_version, language);
    encode_table_counts(out, spaced, letters);
    return out;
}

TableCounts decode_table_file(std::span<const std::uint8_t> bytes, Language language) {
    ByteReader in(bytes);
    check_header(in, magic, format_version, language, "language table file");
    TableCounts counts = decode_table_counts(in, Alphabet(language).letter_count());
    if (!in.at_end()) throw std::runtime_error("the language table file has bytes after its end");
    return counts;
}

TableCounts load_table_file(const std::filesystem::path& file, Language language) {
    return load_data_file(file, "language table", [&](std::span<const std::uint8_t> bytes) {
        return decode_table_file(bytes, language);
    });
}

std::filesystem::path language_table_path(Language language,
                                          const std::filesystem::path& program_dir) {
    const std::string name = std::string(language_code(language)) + ".vlm";
    if (!program_dir.empty()) {
        const auto installed = program_dir / ".." / VELMAR_INSTALLED_LANGUAGE_DIR / name;
        if (std::filesystem::exists(installed)) return installed;
    }
    return std::filesystem::path(VELMAR_SOURCE_LANGUAGE_DIR) / name;
}

namespace {

// A language's file is decoded once; each model's counts wait here until it is built.
struct Loaded {
    std::optional<SparseCounts> counts[2];
    std::optional<NgramModel> models[2];
};

std::mutex loading;

// Returns the entry of `language`, its file decoded; the caller holds `loading`.
Loaded& loaded_entry(Language language, const std::filesystem::path& program_dir) {
    static std::map<Language, Loaded> loaded;
    auto found = loaded.find(language);
    if (found == loaded.end()) {
        // A file that cannot be read throws before anything is kept, so a later call tries again.
        TableCounts counts =
            language_file(language).empty()
                ? load_table_file(language_table_path(language, program_dir), language)
                : loaded_table_counts(language);
        found = loaded.emplace(language, Loaded{}).first;
        found->second.counts[0] = std::move(counts.spaced);
        found->second.counts[1] = std::move(counts.letters);
    }
    return found->second;
}

std::size_t index_of(Variant variant) {
    return variant == Variant::spaced ? 0 : 1;
}

}  // namespace

const NgramModel& language_model(Language language, Variant variant,
                                 const std::filesystem::path& program_dir) {
    const std::lock_guard lock(loading);
    Loaded& entry = loaded_entry(language, program_dir);
    const std::size_t which = index_of(variant);
    if (!entry.models[which]) {
        entry.models[which].emplace(*entry.counts[which]);
        entry.counts[which].reset();
    }
    return *entry.models[which];
}

std::vector<double> unigram_shares(Language language, Variant variant,
                                   const std::filesystem::path& program_dir) {
    const std::lock_guard lock(loading);
    Loaded& entry = loaded_entry(language, program_dir);
    const std::size_t which = index_of(variant);
    std::vector<double> shares;
    if (entry.models[which]) {
        const NgramModel& model = *entry.models[which];
        for (std::size_t s = 0; s < static_cast<std::size_t>(model.symbols()); ++s)
            shares.push_back(portable::pow10(model.log_probability(1, s)));
        return shares;
    }
    // Without the model, the order-1 counts give the same shares, rounded as its table is.
    for (const std::uint16_t c : order1_costs(*entry.counts[which]))
        shares.push_back(portable::pow10(-NgramModel::cost_unit * c));
    return shares;
}

}  // namespace velmar::solver
