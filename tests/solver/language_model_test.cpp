// These tests check the table files: what the builder writes the loader reads back, bad
// files are refused with a message, and the shipped tables load into proper probabilities.

#include "solver/scoring/language_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "solver/scoring/data_file.h"
#include "solver/scoring/ngram_counter.h"

namespace velmar::solver {
namespace {

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string small_table() {
    NgramCounter counter(Language::english);
    counter.add_text(U"the cat sat on the mat, the end.");
    return encode_table_file(Language::english, counter.spaced(), counter.letters());
}

// An English table whose unigrams are an entry at index 5 and then, by a gap that wraps the
// index around 2^64, one at index 2; the rest is empty. The entries must rise, as the model's
// tables read them in order.
std::string wrapping_table() {
    std::string out =
        "VGLM\x01"
        "en";
    out += std::string{27, 0, 0};  // the spaced model's symbols, characters and others
    out += std::string{2, 5, 1};   // two unigrams, the first at index 5, seen once
    put_varint(out, ~std::uint64_t{0} - 2);
    out += std::string{1, 0, 0, 0};            // seen once; no bigrams, trigrams or 4-grams
    out += std::string{26, 0, 0, 0, 0, 0, 0};  // the letters-only model: no counts at all
    return out;
}

TEST(LanguageTables, CounterSeesGapsAndBreaks) {
    NgramCounter counter(Language::german);
    counter.add_text(U"Öl  ist, ß");
    const auto& spaced = counter.spaced();
    const int a = spaced.symbols;  // 30 letters and the gap
    ASSERT_EQ(a, 31);
    const auto index = [&](std::initializer_list<int> symbols) {
        std::size_t i = 0;
        for (int s : symbols)
            i = i * static_cast<std::size_t>(a) + static_cast<std::size_t>(s);
        return i;
    };
    const int gap = 30, o_umlaut = 27, l = 'l' - 'a', i = 'i' - 'a', s = 's' - 'a', t = 't' - 'a';
    // Two spaces are one gap; the comma ends the run, so "t, ß" makes no trigram.
    EXPECT_EQ(spaced.counts[3][index({o_umlaut, l, gap, i})], 1u);
    EXPECT_EQ(spaced.counts[2][index({i, s, t})], 1u);
    EXPECT_EQ(spaced.counts[2][index({t, gap, 29})], 0u);
    EXPECT_EQ(spaced.others, 1u);
    // The letters-only counts run straight over gaps and punctuation.
    const auto& letters = counter.letters();
    const std::size_t la = static_cast<std::size_t>(letters.symbols);
    EXPECT_EQ(letters.counts[1][static_cast<std::size_t>(t) * la + 29], 1u);
}

TEST(LanguageTables, RoundTripKeepsTheModel) {
    const TableCounts counts = decode_table_file(bytes_of(small_table()), Language::english);
    const NgramModel spaced(counts.spaced);
    const NgramModel letters(counts.letters);
    EXPECT_EQ(spaced.symbols(), 27);
    EXPECT_EQ(letters.symbols(), 26);
    // "the" was seen three times: 'e' after "th" is far likelier than 'q'.
    const std::size_t th = (('t' - 'a') * 27 + ('h' - 'a')) * 27u;
    EXPECT_GT(spaced.log_probability(3, th + ('e' - 'a')),
              spaced.log_probability(3, th + ('q' - 'a')) + 0.5);
}

TEST(LanguageTables, BadFilesAreRefusedWithAMessage) {
    const std::string good = small_table();
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string wrong_language = good;
    wrong_language[5] = 'd';
    wrong_language[6] = 'e';
    std::string bad_magic = good;
    bad_magic[0] = 'X';
    // The spaced model's counts come first: a file cut or grown after them is refused all the
    // same, though a spaced cryptogram reads only that model.
    const Case cases[] = {{"empty", ""},
                          {"bad magic", bad_magic},
                          {"cut short", good.substr(0, good.size() / 2)},
                          {"cut in its last byte", good.substr(0, good.size() - 1)},
                          {"another language's alphabet", wrong_language},
                          {"bytes after the end", good + "x"},
                          {"a second table after the end", good + good},
                          {"an index that wraps around", wrapping_table()}};
    for (const auto& c : cases) {
        EXPECT_THROW(decode_table_file(bytes_of(c.bytes), Language::english), std::runtime_error)
            << c.name;
    }
    // A damaged file on disk is refused by the loader too, its message naming the file.
    const auto damaged = std::filesystem::path(::testing::TempDir()) / "damaged-en.vlm";
    std::ofstream(damaged, std::ios::binary) << good << "x";
    try {
        load_table_file(damaged, Language::english);
        ADD_FAILURE() << "a damaged file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  damaged.string() + ": the language table file has bytes after its end");
    }
    std::filesystem::remove(damaged);
    try {
        load_table_file("/nonexistent/en.vlm", Language::english);
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "cannot read the language table /nonexistent/en.vlm: No such file or "
                     "directory");
    }
}

TEST(LanguageTables, ShippedTablesGiveProbabilitiesThatSumToOne) {
    const std::pair<Language, Variant> models[] = {{Language::english, Variant::spaced},
                                                   {Language::german, Variant::letters},
                                                   {Language::russian, Variant::spaced}};
    for (const auto& [language, variant] : models) {
        {
            const NgramModel& model = language_model(language, variant);
            const auto a = static_cast<std::size_t>(model.symbols());
            // A few contexts of every order are summed, seen and unseen alike.
            for (int order = 1; order <= ngram_order; ++order) {
                std::size_t contexts = 1;
                for (int k = 1; k < order; ++k)
                    contexts *= a;
                for (std::size_t context : {std::size_t{0}, contexts / 3, contexts - 1}) {
                    double sum = 0;
                    double backward = 0;
                    for (std::size_t s = 0; s < a; ++s) {
                        sum += std::pow(10.0, model.log_probability(order, context * a + s));
                        backward +=
                            std::pow(10.0, -NgramModel::cost_unit *
                                               model.backward_table(order)[context * a + s]);
                    }
                    EXPECT_NEAR(sum, 1.0, 0.02) << language_code(language) << " order " << order;
                    EXPECT_NEAR(backward, 1.0, 0.02)
                        << language_code(language) << " order " << order;
                }
            }
        }
    }
}

}  // namespace
}  // namespace velmar::solver
