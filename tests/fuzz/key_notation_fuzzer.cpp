// Reads arbitrary keys in every notation, forced and recognised, in both turning directions,
// and checks what must hold: a key read without fault writes back as it was written (bits
// and digits have one spelling for each grille, numbers one set of numbers), and a valid
// grille converts to every notation and start position and reads back as the same grille.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "analysis/key_diagnosis.h"
#include "analysis/key_notation.h"
#include "tests/fuzz/invariant.h"

namespace {

using namespace velmar::analysis;

using velmar::fuzz::check;

constexpr Notation notations[] = {Notation::bits, Notation::numbers, Notation::digits};

// Mostly the characters of the notations, now and then any 16-bit value.
std::u16string key_text(FuzzedDataProvider& data) {
    static constexpr std::u16string_view common = u"0101010112341234123456789,, ,\t\n\r";
    std::u16string key;
    while (data.remaining_bytes() > 0) {
        const auto byte = data.ConsumeIntegral<std::uint8_t>();
        key += byte < 248 ? common[byte % common.size()] : data.ConsumeIntegral<char16_t>();
    }
    return key;
}

// The numbers of a numbers key, leading zeros and all, as values.
std::set<long long> numbers_of(std::u16string_view key) {
    std::set<long long> numbers;
    std::optional<long long> number;
    for (const char16_t ch : key) {
        if (is_number_separator(ch)) {
            if (number) numbers.insert(*number);
            number.reset();
        } else {
            number = std::min<long long>(number.value_or(0) * 10 + (ch - u'0'), 1'000'000);
        }
    }
    if (number) numbers.insert(*number);
    return numbers;
}

// What holds for any diagnosis, whatever the key.
void check_diagnosis(const KeyDiagnosis& d) {
    check(!d.valid() || d.well_formed(), "valid but not well formed");
    check(d.valid() == key_faults(d).empty(), "faults disagree with validity");
    check(d.grille.has_value() == d.side.has_value(), "grille without side");
    check(!d.grille || (d.grille->side() == *d.side && d.grille->size() == d.size),
          "grille of another side");
    check(board_picture(d).empty() != d.side.has_value(), "picture without side");
}

// A grille written in `notation`, and turned `start` quarter turns first as convert does,
// reads back as that grille; turned back, it is the grille it came from.
void check_conversion(const Grille& grille, Notation notation, Turn turn, int start) {
    const Grille turned = grille.turned(start, turn);
    const auto written = write_key(turned, notation, turn);
    check(written.has_value(), "a valid grille not written");
    const KeyDiagnosis again = diagnose_key(*written, notation, turn);
    check(again.valid() && *again.grille == turned, "a converted key reads another grille");
    check(again.grille->turned(4 - start, turn) == grille, "turned back, another grille");
    // Recognised too, but for the lone number "1", which reads as bits.
    if (*written != u"1")
        check(recognised_notation(*written) == notation, "a written key not recognised");
}

void check_forced(std::u16string_view key, Notation notation, Turn turn) {
    const KeyDiagnosis d = diagnose_key(key, notation, turn);
    check(d.notation == notation && !d.recognised, "a forced notation not kept");
    check_diagnosis(d);
    if (!d.well_formed()) return;
    const Grille& grille = *d.grille;
    switch (notation) {
        // Bits and digits may be written in groups: they write back without the white space.
        case Notation::bits:
            check(write_key(grille, Notation::bits, turn) == cells_of(key),
                  "bits do not write back");
            break;
        case Notation::digits:
            if (d.valid())
                check(write_key(grille, Notation::digits, turn) == cells_of(key),
                      "digits do not write back");
            break;
        case Notation::numbers:
            check(
                side_of_hole_count(static_cast<std::size_t>(grille.hole_count())) == grille.side(),
                "numbers of another count");
            const auto written = write_key(grille, Notation::numbers, turn);
            check(written.has_value() && numbers_of(*written) == numbers_of(key),
                  "numbers do not write back");
            break;
    }
    // A faulty grille still writes as bits and reads back with the same faults.
    const KeyDiagnosis as_bits = diagnose_key(*write_key(grille, Notation::bits), Notation::bits);
    check(as_bits.well_formed() && *as_bits.grille == grille, "bits of a grille read another");
    check(as_bits.groups_without_hole == d.groups_without_hole &&
              as_bits.groups_with_several_holes == d.groups_with_several_holes,
          "the grille's faults differ in bits");
    if (!d.valid()) return;
    for (const Notation to : notations)
        for (int start = 0; start < 4; ++start)
            check_conversion(grille, to, turn, start);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const Turn turn = data.ConsumeBool() ? Turn::clockwise : Turn::counterclockwise;
    const std::u16string key = key_text(data);

    const std::optional<Notation> recognised = recognised_notation(key);
    const KeyDiagnosis d = diagnose_key(key, std::nullopt, turn);
    check(d.recognised == recognised.has_value(), "recognised, but the diagnosis says not");
    check(d.notation == recognised.value_or(likely_notation(key)), "read in another notation");
    check_diagnosis(d);
    for (const Notation notation : notations)
        check_forced(key, notation, turn);
    return 0;
}
