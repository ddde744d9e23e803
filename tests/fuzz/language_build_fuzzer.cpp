// Feeds arbitrary bytes to the model builder as `language build` does: a name, an alphabet
// given or none, and texts decoded from UTF-8 in NFC. The builder refuses with a message or builds
// a model file, and what it builds must read back through the model file's reader with the
// alphabet and the counts it reported. The builder's floor of letters (50,000) would make
// every input's text too short, so each is built twice: with that floor, which refuses it,
// and with a floor of the input's choice from 0 to 64 letters, which builds most of them.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "solver/alphabet.h"
#include "solver/scoring/language_builder.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/word_model.h"
#include "tests/fuzz/invariant.h"
#include "text/normalization.h"
#include "text/unicode_letters.h"
#include "text/utf8.h"

namespace {

using namespace velmar::solver;

using velmar::fuzz::check;

// The builder counts into dense tables of (letters + 1)⁴ counts, which at the largest alphabet
// (61 symbols) cost tens of milliseconds an input; the builds here keep to small alphabets,
// whose paths are the same. An alphabet of no letters or more than max_letters is refused
// before any count.
constexpr std::size_t largest_built = 12;
// The builder adds a language for each alphabet it builds, and a process holds 256 languages:
// once this many alphabets have been built, only those are built again.
constexpr std::size_t alphabets_built_at_most = 200;

std::set<std::u32string>& alphabets_built() {
    static std::set<std::u32string> alphabets;
    return alphabets;
}

bool is_small_letter(char32_t c) {
    return velmar::text::is_letter(c) && velmar::text::small_letter(c) == c;
}

// The letters an alphabet found or given holds: small letters, each once.
void check_alphabet(std::u32string_view letters, const char* what) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
        check(is_small_letter(letters[i]), what);
        check(letters.find(letters[i], i + 1) == std::u32string_view::npos, what);
    }
}

// True when the builder may be run with this alphabet within the bounds above.
bool may_build(const std::u32string& letters) {
    // Refused at once, before a language is added.
    if (letters.empty() || letters.size() > static_cast<std::size_t>(max_letters)) return true;
    if (letters.size() > largest_built) return false;
    auto& built = alphabets_built();
    if (built.size() >= alphabets_built_at_most && !built.contains(letters)) return false;
    built.insert(letters);
    return true;
}

// The letters of the texts the builder counts: those that its alphabet reads as letters.
std::uint64_t letters_in(const std::vector<std::u32string>& texts, const Alphabet& alphabet) {
    std::uint64_t letters = 0;
    for (const auto& text : texts)
        for (const char32_t c : text)
            letters += alphabet.classify(c).kind == Symbol::Kind::letter;
    return letters;
}

// Whether the texts surely hold a word the word list can spell: a stretch of letters and
// apostrophes (which join a word's parts) with 1 to longest_word letters. A longer stretch
// may still hold one, split at two apostrophes in a row: the builder may build either way.
bool holds_a_short_word(const std::vector<std::u32string>& texts, const Alphabet& alphabet) {
    for (const auto& text : texts) {
        std::size_t letters = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            const char32_t c = i < text.size() ? text[i] : U' ';
            if (alphabet.classify(c).kind == Symbol::Kind::letter) {
                ++letters;
            } else if (c != U'\'' && c != U'\u2019') {
                if (letters > 0 && letters <= longest_word) return true;
                letters = 0;
            }
        }
    }
    return false;
}

std::variant<BuiltModel, std::string> build(const std::vector<std::u32string>& texts,
                                            const std::optional<std::u32string>& alphabet,
                                            std::uint64_t least_letters) {
    std::size_t last_done = 0;
    std::size_t last_total = 0;
    const auto progress = [&](std::size_t done, std::size_t total) {
        check(done >= last_done && done <= total, "progress backwards or beyond the total");
        last_done = done;
        last_total = total;
    };
    auto result = build_model("fuzz", texts, alphabet, progress, least_letters);
    if (const auto* message = std::get_if<std::string>(&result)) {
        check(!message->empty(), "a refusal without a message");
        return result;
    }
    check(last_done == last_total, "progress did not reach the total");
    return result;
}

// What the builder made reads back as it said.
void check_built(const BuiltModel& built, const std::u32string& letters,
                 std::uint64_t letter_count) {
    check(built.letters == letters, "built with another alphabet");
    check(built.letter_count == letter_count, "built from another count of letters");
    const auto bytes =
        std::span(reinterpret_cast<const std::uint8_t*>(built.bytes.data()), built.bytes.size());
    ModelFile file;
    try {
        file = decode_model_file(bytes);
    } catch (const std::runtime_error& e) {
        velmar::fuzz::fail(e.what());
    }
    check(file.name == "fuzz" && file.letters == letters, "the model file's name or alphabet");
    check(file.words.words.size() == built.words, "the model file's words");
    std::uint64_t counted = 0;
    for (const auto& [index, count] : file.tables.letters.entries[0])
        counted += count;
    check(counted == built.letter_count, "the model file's letter count");
    check(file.tables.spaced.symbols == static_cast<int>(letters.size()) + 1,
          "the model file's spaced table");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string name = data.ConsumeRandomLengthString(40);
    const bool given = data.ConsumeBool();
    const auto least_letters = data.ConsumeIntegralInRange<std::uint64_t>(0, 64);
    const auto split = data.ConsumeIntegral<std::uint16_t>();
    const std::u32string alphabet_text =
        velmar::text::decode_utf8_replacing(data.ConsumeRandomLengthString(80));
    // Taken in NFC, as `language build` reads its files; bytes that are not UTF-8, which it
    // refuses, are read as U+FFFD, so that any bytes make a text.
    const std::u32string text = velmar::text::nfc(
        velmar::text::decode_utf8_replacing(data.ConsumeRemainingBytesAsString()));
    // Now and then two texts, as several files are read as one text.
    std::vector<std::u32string> texts{text};
    if (split < text.size()) texts = {text.substr(0, split), text.substr(split)};

    // A bad name is refused before anything is counted, with the name's own problem.
    if (const auto problem = model_name_problem(name)) {
        const auto result = build_model(name, texts, std::nullopt);
        check(std::get_if<std::string>(&result) && std::get<std::string>(result) == *problem,
              "a bad name not refused as such");
    }

    std::optional<std::u32string> alphabet;
    if (given) {
        const auto read = alphabet_from(alphabet_text);
        if (const auto* message = std::get_if<std::string>(&read)) {
            check(!message->empty(), "an alphabet refused without a message");
            return 0;
        }
        alphabet = std::get<std::u32string>(read);
        check_alphabet(*alphabet, "an alphabet given of other than small letters, each once");
    }
    const std::u32string found = alphabet_of(texts);
    check_alphabet(found, "an alphabet found of other than small letters, each once");
    check(std::is_sorted(found.begin(), found.end()), "an alphabet found out of order");
    const std::u32string letters = alphabet.value_or(found);
    if (!may_build(letters)) return 0;

    const bool buildable = !letters.empty() && letters.size() <= largest_built;
    std::uint64_t letter_count = 0;
    bool short_word = false;
    if (buildable) {
        const Alphabet classes(add_language("fuzz", letters, {}));
        letter_count = letters_in(texts, classes);
        short_word = holds_a_short_word(texts, classes);
    }
    if (letter_count < least_model_letters)
        check(std::holds_alternative<std::string>(build(texts, alphabet, least_model_letters)),
              "a model built from fewer letters than the floor");
    const auto result = build(texts, alphabet, least_letters);
    if (!buildable || letter_count < least_letters) {
        check(std::holds_alternative<std::string>(result), "a model built against the checks");
        return 0;
    }
    if (const auto* message = std::get_if<std::string>(&result)) {
        if (short_word) velmar::fuzz::fail(message->c_str());
        return 0;  // no word the list can spell: refused, with its message
    }
    check_built(std::get<BuiltModel>(result), letters, letter_count);
    return 0;
}
