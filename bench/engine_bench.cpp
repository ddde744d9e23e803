// Engine time of whole runs with waits of zero: what the engine adds to the
// animation's own delays.
#include <benchmark/benchmark.h>

#include "engine/decryption.h"
#include "engine/encryption.h"
#include "engine/grille_cipher.h"
#include "engine/headless_controls.h"

namespace {

using namespace velmar;

// Times a full round trip: the cipher writes its result into the controls and decryption works
// from those same controls, so nothing else passes between the two.
void encrypt_and_decrypt(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    HeadlessControls controls(n, 100);
    Mt19937Random random(42);
    GrilleCipher cipher(&random);
    // 2n² characters, so the text grows with the size: 8 at n = 2, 50 at n = 5, 450 at n = 15.
    const std::u16string source(static_cast<std::size_t>(2 * n * n), u'x');
    for (auto _ : state) {
        // Set inside the timed loop so that each round trip starts from the same text, whatever
        // the last one left in the field.
        controls.set_text(Field::source, source);
        if (!cipher.encrypt(controls) || !decrypt_cryptogram(controls))
            state.SkipWithError("run stopped");
        benchmark::DoNotOptimize(controls.text(Field::source));
    }
}
BENCHMARK(encrypt_and_decrypt)->Arg(2)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

void encrypt_only(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    HeadlessControls controls(n, 100);
    Mt19937Random random(42);
    GrilleCipher cipher(&random);
    controls.set_text(Field::source, u"attack at dawn");
    for (auto _ : state)
        if (!cipher.encrypt(controls)) state.SkipWithError("run stopped");
}
BENCHMARK(encrypt_only)->Arg(15)->Unit(benchmark::kMicrosecond);

// Decrypts repeatedly from what a single encryption left in the controls.
void decrypt_only(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    HeadlessControls controls(n, 100);
    Mt19937Random random(42);
    GrilleCipher cipher(&random);
    controls.set_text(Field::source, u"attack at dawn");
    // Encrypts before the loop, outside the measured time; if this fails, the loop below runs no
    // iterations.
    if (!cipher.encrypt(controls)) state.SkipWithError("run stopped");
    for (auto _ : state)
        if (!decrypt_cryptogram(controls)) state.SkipWithError("run stopped");
}
BENCHMARK(decrypt_only)->Arg(15)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
