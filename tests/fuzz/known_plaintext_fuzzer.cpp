// Reads the input as a key in any notation, diagnosed, and as a known-plaintext problem: a
// grille of the input's choice, a text of few letters and the recovery of the grille from
// both, checking what must hold for any key and any texts. The notations' own round trips
// have a target of their own (key_notation_fuzzer.cpp).
#include <fuzzer/FuzzedDataProvider.h>

#include <optional>
#include <string>

#include "analysis/key_diagnosis.h"
#include "analysis/known_plaintext.h"
#include "analysis/permutation.h"
#include "tests/fuzz/invariant.h"

namespace velmar::fuzz {

namespace {

using namespace velmar::analysis;

// Mostly the characters of the notations, now and then any 16-bit value.
std::u16string key_text(FuzzedDataProvider& data) {
    static constexpr std::u16string_view common = u"0101010123441234,, 5678\t9\n";
    const auto length = data.ConsumeIntegralInRange<std::size_t>(0, 960);
    std::u16string key;
    while (key.size() < length && data.remaining_bytes() > 0) {
        const auto byte = data.ConsumeIntegral<std::uint8_t>();
        key += byte < 250 ? common[byte % common.size()] : data.ConsumeIntegral<char16_t>();
    }
    return key;
}

void diagnose(FuzzedDataProvider& data) {
    const std::u16string key = key_text(data);
    const Turn turn = data.ConsumeBool() ? Turn::clockwise : Turn::counterclockwise;
    std::optional<Notation> forced;
    if (const int choice = data.ConsumeIntegralInRange(0, 3); choice > 0)
        forced = static_cast<Notation>(choice - 1);
    const KeyDiagnosis d = diagnose_key(key, forced, turn);

    check(!d.valid() || d.well_formed(), "valid but not well formed");
    check(d.valid() == key_faults(d).empty(), "faults disagree with validity");
    check(d.grille.has_value() == d.side.has_value(), "grille without side");
    check(board_picture(d).empty() != d.side.has_value(), "picture without side");
    if (!d.grille) return;
    const Grille& grille = *d.grille;
    const ReadingOrder order = reading_order(grille, turn, data.ConsumeIntegralInRange(0, 3));
    check(order.size() == 4 * static_cast<std::size_t>(grille.hole_count()), "reading length");
    for (const auto cell : order)
        check(cell < grille.cell_count(), "reading beyond the board");
    if (!d.valid()) return;
    for (const Notation notation : {Notation::bits, Notation::numbers, Notation::digits}) {
        const auto written = write_key(grille, notation, turn);
        check(written.has_value(), "valid grille not written");
        const KeyDiagnosis again = diagnose_key(*written, notation, turn);
        check(again.valid() && *again.grille == grille, "notation round trip");
        // Recognised too, but for the lone number "1", which reads as bits.
        if (*written != u"1")
            check(recognised_notation(*written) == notation, "written key not recognised");
    }
}

// A grille of the input's choice, a text of few letters so that many grilles
// fit, and the recovery of the grille from both.
void recover(FuzzedDataProvider& data) {
    const int n = data.ConsumeIntegralInRange(1, 4);
    Grille grille = Grille::of_size(n);
    for (const Group& group : board_groups_of_side(2 * n))
        grille.set_hole(group.cells[data.ConsumeIntegralInRange<std::size_t>(0, 3)]);
    const Convention convention{data.ConsumeBool() ? Turn::clockwise : Turn::counterclockwise, 0,
                                data.ConsumeBool()};
    const auto blocks = data.ConsumeIntegralInRange<std::size_t>(1, 2);
    const int letters = data.ConsumeIntegralInRange(1, 4);
    std::u16string plain;
    for (std::size_t i = 0; i < blocks * static_cast<std::size_t>(grille.cell_count()); ++i)
        plain += static_cast<char16_t>(u'A' + data.ConsumeIntegralInRange(0, letters - 1));
    std::u16string cryptogram = encrypt(grille, convention, plain);
    // Now and then a cryptogram with one letter changed, which may fit no grille.
    const bool changed = data.ConsumeBool();
    if (changed)
        cryptogram[data.ConsumeIntegralInRange<std::size_t>(0, cryptogram.size() - 1)] = u'Z';

    // Limits that keep one input to a few milliseconds: a million cells tried
    // took up to a third of a second under the sanitizers; the limits' own
    // paths (a count that stops, a search that gives up) are still reached.
    const RecoveryLimits limits{16, 1'000, 50'000};
    const Recovery found =
        recover_grilles(cryptogram, plain, n, convention.turn, convention.reverse, limits);
    check(found.grilles.size() <= limits.listed, "more grilles listed than asked");
    bool secret_found = false;
    for (const Grille& candidate : found.grilles) {
        check(candidate.is_valid(), "invalid grille recovered");
        check(encrypt(candidate, convention, plain) == cryptogram, "recovered grille does not fit");
        secret_found = secret_found || candidate == grille;
    }
    if (!changed && found.complete) check(found.count != "0", "the grille itself not found");
    if (found.complete && found.grilles.size() < limits.listed)
        check(found.count == std::to_string(found.grilles.size()), "count and list disagree");
    if (!changed && found.complete && found.count == std::to_string(found.grilles.size()))
        check(secret_found, "the grille itself not listed");
}

}  // namespace

}  // namespace velmar::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    velmar::fuzz::diagnose(data);
    velmar::fuzz::recover(data);
    return 0;
}
