// Feeds arbitrary fields and settings through the commands' checks and, when
// they accept, through the runs, checking what must hold for any input. The key
// diagnosis and the known-plaintext recovery (known_plaintext_fuzzer.cpp) and the
// solver's crack requests (crack_fuzzer.cpp) have targets of their own, so that
// each is fuzzed at its own speed.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/commands.h"
#include "engine/decryption.h"
#include "engine/encryption.h"
#include "engine/grille_cipher.h"
#include "engine/headless_controls.h"
#include "tests/engine/recording_controls.h"
#include "tests/fuzz/invariant.h"

namespace {

using namespace velmar;

using fuzz::check;

// Mostly '0' and '1', now and then any 16-bit value: keys that the checks
// accept as well as keys that they refuse.
std::u16string key_text(FuzzedDataProvider& data, std::size_t length) {
    std::u16string key;
    while (key.size() < length && data.remaining_bytes() > 0) {
        const auto byte = data.ConsumeIntegral<std::uint8_t>();
        key += byte < 240 ? static_cast<char16_t>(u'0' + (byte & 1))
                          : data.ConsumeIntegral<char16_t>();
    }
    key.resize(length, u'0');
    return key;
}

std::u16string any_text(FuzzedDataProvider& data, std::size_t length) {
    std::u16string text;
    while (text.size() < length && data.remaining_bytes() >= 2)
        text += data.ConsumeIntegral<char16_t>();
    return text;
}

struct Snapshot {
    int width;
    std::u16string source, key, cryptogram;
    std::vector<std::u16string> table;
    int columns, rows;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot snapshot(HeadlessControls& controls) {
    Board& board = controls.table_block();
    Snapshot s{controls.table_width(),
               controls.text(Field::source),
               controls.text(Field::key),
               controls.text(Field::cryptogram),
               {},
               board.column_count(),
               board.row_count()};
    s.table.reserve(32 * 32);
    for (int r = 0; r < 32; ++r)
        for (int c = 0; c < 32; ++c)
            s.table.push_back(board.cell(c, r));
    return s;
}

void encrypt_then_decrypt(HeadlessControls& controls, std::uint64_t seed) {
    const Snapshot before = snapshot(controls);
    if (encryption_refusal(controls)) {
        check(snapshot(controls) == before, "a refused encryption changed something");
        return;
    }
    const int n = controls.table_width();
    const auto size = static_cast<std::size_t>(4 * n * n);
    const std::u16string source = controls.text(Field::source);
    testing::RememberingRandom random(seed);
    GrilleCipher cipher(&random);
    check(cipher.encrypt(controls), "encryption stopped");

    std::u16string prepared = source;
    std::replace(prepared.begin(), prepared.end(), u' ', u'_');
    const std::size_t padding = size - source.size();
    for (std::size_t i = random.given.size() - padding; i < random.given.size(); ++i)
        prepared += padding_alphabet[static_cast<std::size_t>(random.given[i])];

    const std::u16string key = controls.text(Field::key);
    check(key.size() == size, "key length");
    check(std::count(key.begin(), key.end(), u'1') == n * n, "holes of the key");
    check(controls.text(Field::cryptogram).size() == size, "cryptogram length");
    check(controls.text(Field::source) == source, "encryption changed the source field");
    check(!decryption_refusal(controls), "own key and cryptogram refused");
    check(decrypt_cryptogram(controls), "decryption stopped");
    check(controls.text(Field::source) == prepared, "round trip");
}

void decrypt(HeadlessControls& controls) {
    const Snapshot before = snapshot(controls);
    if (decryption_refusal(controls)) {
        check(snapshot(controls) == before, "a refused decryption changed something");
        return;
    }
    const std::u16string key = controls.text(Field::key);
    const auto holes = static_cast<std::size_t>(std::count(key.begin(), key.end(), u'1'));
    check(decrypt_cryptogram(controls), "decryption stopped");
    check(controls.text(Field::source).size() == 4 * holes, "decrypted length is not 4 per hole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // Small boards half the time: a run's cost grows with the board's cells, and the edges
    // of every check (sizes below 2, above 15, texts that just fit) are met on small boards
    // as on large ones.
    const int largest = data.ConsumeBool() ? 6 : 20;
    HeadlessControls controls(data.ConsumeIntegralInRange(-3, largest), 100);
    controls.set_table_width(data.ConsumeIntegralInRange(-3, largest));

    const int key_size = data.ConsumeIntegralInRange(1, largest == 6 ? 6 : 16);
    const std::size_t key_length = data.ConsumeBool()
                                       ? static_cast<std::size_t>(4 * key_size * key_size)
                                       : data.ConsumeIntegralInRange<std::size_t>(0, 1100);
    const std::u16string key = key_text(data, key_length);
    const std::size_t cryptogram_length =
        data.ConsumeBool() ? key_length + data.ConsumeIntegralInRange<std::size_t>(0, 3)
                           : data.ConsumeIntegralInRange<std::size_t>(0, 1100);
    const std::u16string cryptogram = any_text(data, cryptogram_length);
    const std::u16string source = any_text(data, data.ConsumeIntegralInRange<std::size_t>(0, 1000));
    const auto seed = data.ConsumeIntegral<std::uint64_t>();

    controls.set_text(Field::key, key);
    controls.set_text(Field::cryptogram, cryptogram);
    controls.set_text(Field::source, source);
    if (data.ConsumeBool()) {
        encrypt_then_decrypt(controls, seed);
        decrypt(controls);
    } else {
        decrypt(controls);
        encrypt_then_decrypt(controls, seed);  // the decrypted text, if it fits
    }
    return 0;
}
