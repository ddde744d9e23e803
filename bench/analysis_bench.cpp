// The analysis library's speed against its goals: one 30 x 30 block decrypted
// through its reading table in under 5 µs, a known-plaintext recovery at size 15
// in under 10 ms, a key diagnosis in under 1 ms. Prints one name=value line per
// figure, with the number of trials behind it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "analysis/key_diagnosis.h"
#include "analysis/key_notation.h"
#include "analysis/known_plaintext.h"
#include "analysis/permutation.h"

namespace {

using namespace velmar;
using namespace velmar::analysis;
using Clock = std::chrono::steady_clock;

void print(const char* name, double value, const char* unit) {
    std::printf("%s=%.4f %s\n", name, value, unit);
}

void print_count(const char* name, std::size_t value) {
    std::printf("%s=%zu\n", name, value);
}

// Converts to a floating-point duration, so fractions of a microsecond survive; an integer one
// would need a cast that cuts them off.
double microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// The value below which the given share of the values lie.
double quantile(std::vector<double> values, double share) {
    // Sorts its own copy, so the caller's list keeps its order. The list must not be empty, as
    // size() - 1 would wrap.
    std::sort(values.begin(), values.end());
    // The position is rounded down, with no interpolation: of 300 values, share 0.99 gives 296.01
    // and so index 296, and share 0.5 gives index 149, the lower of the two middle values.
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

// Letters drawn with the frequencies of English text, so that the recovery
// meets repeated letters as it would in a real plaintext.
std::u16string english_like(std::mt19937& random, std::size_t length) {
    // Relative weights for A to Z in order; discrete_distribution scales them itself, so they need
    // not add up to exactly 100. It returns 0..25, which is added to 'A'.
    static constexpr double frequencies[26] = {8.2, 1.5, 2.8, 4.3, 12.7, 2.2, 2.0, 6.1, 7.0,
                                               0.2, 0.8, 4.0, 2.4, 6.7,  7.5, 1.9, 0.1, 6.0,
                                               6.3, 9.1, 2.8, 1.0, 2.4,  0.2, 2.0, 0.1};
    std::discrete_distribution<int> letter(std::begin(frequencies), std::end(frequencies));
    std::u16string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char16_t>(u'A' + letter(random));
    return text;
}

// Each time is the mean over a batch, so that the cost of reading the clock is spread over many
// blocks. The worst figure is therefore the slowest batch's mean, not the slowest single block.
void block_decryption(std::mt19937& random, Mt19937Random& grilles) {
    constexpr int batches = 200;
    constexpr int per_batch = 1000;
    const Grille grille = random_grille(15, grilles);
    const ReadingOrder order = reading_order(grille, Turn::clockwise);
    // Plain random letters will do for a cryptogram here: read_block only moves characters by the
    // table, whatever they are.
    const std::u16string cryptogram = english_like(random, 900);
    // Sized to the full 30 * 30 cells beforehand, because read_block writes by index and never
    // grows its output.
    std::u16string text(900, u'\0');
    std::vector<double> times;
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < per_batch; ++i) {
            read_block<char16_t>(order, cryptogram.data(), text.data());
            asm volatile("" : : "r"(text.data()) : "memory");  // keep every block
        }
        times.push_back(microseconds(Clock::now() - start) / per_batch);
    }
    print("decrypt_block_30x30_median", median(times), "us");
    print("decrypt_block_30x30_worst_batch", *std::max_element(times.begin(), times.end()), "us");
    print_count("decrypt_block_30x30_trials", batches * per_batch);

    // With the table built from the grille each time, as a search that changes
    // its grille pays it.
    std::vector<double> whole;
    // Kept outside the loops so that its storage is reused; declared inside, it would add an
    // allocation to every measured block.
    ReadingOrder scratch;
    for (int b = 0; b < batches; ++b) {
        const auto start = Clock::now();
        for (int i = 0; i < 100; ++i) {
            fill_reading_order(grille, Turn::clockwise, 0, scratch);
            read_block<char16_t>(scratch, cryptogram.data(), text.data());
            asm volatile("" : : "r"(text.data()) : "memory");
        }
        whole.push_back(microseconds(Clock::now() - start) / 100);
    }
    print("decrypt_block_30x30_with_table_median", median(whole), "us");
    print_count("decrypt_block_30x30_with_table_trials", batches * 100);
}

// Encrypts a random text with a known grille, then times only the recovery from text and
// cryptogram. The grille drawn is the answer the result is checked against.
void recovery(std::mt19937& random, Mt19937Random& grilles) {
    constexpr int trials = 300;
    std::vector<double> times;
    std::size_t unique = 0;
    for (int t = 0; t < trials; ++t) {
        const Grille grille = random_grille(15, grilles);
        // Turn and reversal run through their four combinations as t goes through 0..3: t = 1 is
        // counterclockwise and not reversed, t = 2 clockwise and reversed. The 300 trials give
        // each combination 75.
        const Convention convention{t % 2 == 0 ? Turn::clockwise : Turn::counterclockwise, 0,
                                    t % 4 >= 2};
        const std::u16string plain = english_like(random, 900);
        const std::u16string cryptogram = encrypt(grille, convention, plain);
        const auto start = Clock::now();
        const Recovery found =
            recover_grilles(cryptogram, plain, 30, convention.turn, convention.reverse);
        times.push_back(microseconds(Clock::now() - start) / 1000.0);
        // The count is compared as text. The tests run from left to right, so grilles[0] is read
        // only once the count is known to be one. A trial that fails them still counts in the
        // times.
        if (found.complete && found.count == "1" && found.grilles[0] == grille) ++unique;
    }
    print("crib_recovery_n15_median", median(times), "ms");
    print("crib_recovery_n15_p99", quantile(times, 0.99), "ms");
    print("crib_recovery_n15_worst", *std::max_element(times.begin(), times.end()), "ms");
    print_count("crib_recovery_n15_trials", trials);
    print_count("crib_recovery_n15_unique_and_right", unique);
}

// The same on the largest odd board, side 29: its centre cut out and read by a known rule,
// cut out with both rules searched, or covered (the plaintext one letter a block shorter).
void odd_recovery(std::mt19937& random, Mt19937Random& grilles) {
    constexpr int trials = 300;
    // The endings of these names choose the settings below as well as label the output, so
    // renaming one changes what is measured.
    for (const char* centre : {"rule_given", "both_rules", "covered"}) {
        const std::string name = std::string("crib_recovery_side29_") + centre;
        const bool covered = name.ends_with("covered");
        const bool both = name.ends_with("both_rules");
        std::vector<double> times;
        std::size_t unique = 0;
        for (int t = 0; t < trials; ++t) {
            const Grille grille = random_grille_of_side(29, grilles, !covered);
            // The centre rule changes with t % 3 and the other two settings with t % 4, so all
            // eight combinations come up within twelve trials: t = 6 is clockwise, reversed and
            // read last.
            const Convention convention{t % 2 == 0 ? Turn::clockwise : Turn::counterclockwise, 0,
                                        t % 4 >= 2, t % 3 == 0 ? Centre::last : Centre::first};
            // One block of text: 29 * 29 = 841 letters with the centre cut out, 840 with it
            // covered.
            const std::u16string plain =
                english_like(random, static_cast<std::size_t>(grille.text_cell_count()));
            // The single Q fills the covered centre of the one block; with the centre cut out
            // every cell gets a letter of the text.
            const std::u16string cryptogram = encrypt(grille, convention, plain, u"Q");
            const auto start = Clock::now();
            // An empty optional leaves the centre rule open to the search. The explicit optional
            // type gives both arms of the conditional a common type.
            const Recovery found =
                recover_grilles(cryptogram, plain, 29, convention.turn, convention.reverse, {},
                                both ? std::nullopt : std::optional<Centre>(convention.centre));
            times.push_back(microseconds(Clock::now() - start) / 1000.0);
            // A covered centre is never read, so there is no rule to compare and the grille alone
            // decides.
            if (found.complete && found.count == "1" && found.grilles[0] == grille &&
                (covered || found.centres[0] == convention.centre))
                ++unique;
        }
        print((name + "_median").c_str(), median(times), "ms");
        print((name + "_p99").c_str(), quantile(times, 0.99), "ms");
        print((name + "_worst").c_str(), *std::max_element(times.begin(), times.end()), "ms");
        print_count((name + "_trials").c_str(), trials);
        print_count((name + "_unique_and_right").c_str(), unique);
    }
}

// Times diagnosis, picture and fault list together, for one grille written as bits, as bits with
// errors, and as numbers.
void diagnosis(Mt19937Random& grilles) {
    constexpr int trials = 2000;
    const Grille grille = random_grille(15, grilles);
    std::u16string valid = *write_key(grille, Notation::bits);
    // Keeps the length of the valid key; from the first character on, every seventh is switched,
    // '1' to '0' and anything else to '1'.
    std::u16string faulty = valid;
    for (std::size_t k = 0; k < faulty.size(); k += 7)
        faulty[k] = faulty[k] == u'1' ? u'0' : u'1';
    const std::u16string numbers = *write_key(grille, Notation::numbers);
    // The names are string literals, hence plain char pointers that printf can take with %s below.
    for (const auto& [name, key] : {std::pair{"diagnosis_n15_valid_bits", valid},
                                    std::pair{"diagnosis_n15_faulty_bits", faulty},
                                    std::pair{"diagnosis_n15_valid_numbers", numbers}}) {
        std::vector<double> times;
        for (int t = 0; t < trials; ++t) {
            const auto start = Clock::now();
            const KeyDiagnosis d = diagnose_key(key);
            const std::string picture = board_picture(d);
            const auto faults = key_faults(d);
            // The clock stops before the asm statement, which only makes the picture and the
            // faults count as used, so that their computation is not dropped.
            times.push_back(microseconds(Clock::now() - start));
            asm volatile("" : : "r"(picture.data()), "r"(faults.data()) : "memory");
        }
        std::printf("%s_median=%.4f us\n", name, median(times));
        std::printf("%s_p99=%.4f us\n", name, quantile(times, 0.99));
        std::printf("%s_worst=%.4f us\n", name, *std::max_element(times.begin(), times.end()));
    }
    print_count("diagnosis_n15_trials", trials);
}

}  // namespace

// Fixed seeds repeat the same inputs from run to run. The two generators carry on from one
// benchmark to the next, so reordering the calls, or changing a trial count, changes the inputs of
// those that follow.
int main() {
    std::mt19937 random(2024);
    Mt19937Random grilles(2025);
    block_decryption(random, grilles);
    recovery(random, grilles);
    diagnosis(grilles);
    odd_recovery(random, grilles);
    return 0;
}
