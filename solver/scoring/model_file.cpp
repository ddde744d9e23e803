/*
 * Writes and reads the file that holds one user-built language, and keeps what was read for the
 * rest of the process. Encoding and decoding go through the same fields in the same order, so a
 * change to one needs the same change in the other. load_language_file decodes a file, registers
 * its language and stores its two sets of counts; the model loaders later take those out through
 * handed_over, which decodes the file again once they are gone.
 */
#include "solver/scoring/model_file.h"

#include <map>
#include <mutex>
#include <stdexcept>

#include "solver/scoring/data_file.h"
#include "text/unicode_letters.h"

namespace velmar::solver {

namespace {

constexpr Magic magic{'V', 'G', 'L', 'U'};
constexpr std::uint8_t format_version = 1;
// The length is stored in one byte, so this limit cannot go above 255.
constexpr std::size_t longest_name = 32;

bool is_name_character(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

std::optional<std::string> model_name_problem(std::string_view name) {
    if (name.empty() || name.size() > longest_name)
        return "a model's name has 1 to " + std::to_string(longest_name) + " characters";
    for (char c : name)
        if (!is_name_character(c))
            return "a model's name holds only ASCII letters, digits, '-' and '_'";
    if (language_from_code(name))
        return std::string(1, '\'').append(name).append("' is the code of a built-in language");
    return std::nullopt;
}

// Nothing is checked here, so the caller passes a name and letters that decode_model_file accepts;
// each size must fit the one byte it is cast to.
std::string encode_model_file(std::string_view name, std::u32string_view letters,
                              const NgramCounts& spaced, const NgramCounts& letters_only,
                              const WordCounts& words) {
    std::string out(magic.begin(), magic.end());
    out.push_back(static_cast<char>(format_version));
    out.push_back(static_cast<char>(name.size()));
    out.append(name);
    out.push_back(static_cast<char>(letters.size()));
    for (const char32_t letter : letters)
        put_varint(out, letter);
    encode_table_counts(out, spaced, letters_only);
    encode_word_counts(out, words);
    return out;
}

ModelFile decode_model_file(std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    for (const char m : magic)
        if (in.byte() != static_cast<std::uint8_t>(m))
            throw std::runtime_error("not a language model file (made by 'language build')");
    if (in.byte() != format_version)
        throw std::runtime_error(
            "the language model file has a version this program does not know");
    ModelFile model;
    const std::size_t name_length = in.byte();
    for (std::size_t i = 0; i < name_length; ++i)
        model.name.push_back(static_cast<char>(in.byte()));
    if (const auto problem = model_name_problem(model.name))
        throw std::runtime_error("the language model file's name is wrong: " + *problem);
    const std::size_t letter_count = in.byte();
    if (letter_count == 0 || letter_count > static_cast<std::size_t>(max_letters))
        throw std::runtime_error("the language model file's alphabet has no letters or too many");
    for (std::size_t i = 0; i < letter_count; ++i) {
        const std::uint64_t letter = in.varint();
        // The range is tested on the 64-bit value before any cast, as 0x100000061 would otherwise
        // be cut to 0x61 and pass as 'a'. A letter must be its own small form and appear once, so
        // 'A' is refused.
        if (letter > 0x10FFFF || !text::is_letter(static_cast<char32_t>(letter)) ||
            text::small_letter(static_cast<char32_t>(letter)) != letter ||
            model.letters.find(static_cast<char32_t>(letter)) != std::u32string::npos)
            throw std::runtime_error("the language model file's alphabet is malformed");
        model.letters.push_back(static_cast<char32_t>(letter));
    }
    model.tables = decode_table_counts(in, static_cast<int>(letter_count));
    model.words = decode_word_counts(in, static_cast<int>(letter_count), bytes.size());
    if (!in.at_end()) throw std::runtime_error("the language model file has bytes after its end");
    return model;
}

ModelFile load_model_file(const std::filesystem::path& file) {
    return load_data_file(file, "language model", decode_model_file);
}

namespace {

// The languages read from model files, and the counts that no model has been built from yet.
struct Loaded {
    std::mutex mutex;
    std::map<std::filesystem::path, Language> languages;
    std::map<Language, std::optional<TableCounts>> tables;
    std::map<Language, std::optional<WordCounts>> words;
};

Loaded& loaded() {
    static Loaded instance;
    return instance;
}

// Hands over the counts kept for `language`, or reads them from its file again.
template <typename Counts>
Counts handed_over(std::map<Language, std::optional<Counts>>& kept, Language language,
                   Counts ModelFile::*part) {
    {
        // The lock covers only the move, so decoding again below does not hold up other threads.
        // language_model calls in here with its own mutex held, so code that holds this one must
        // not call language_model.
        const std::lock_guard lock(loaded().mutex);
        const auto found = kept.find(language);
        if (found != kept.end() && found->second) {
            Counts counts = std::move(*found->second);
            // A moved-from optional still counts as full; without the reset a second call would
            // return the emptied counts instead of reading the file.
            found->second.reset();
            return counts;
        }
    }
    return std::move(load_model_file(language_file(language)).*part);
}

}  // namespace

Language load_language_file(const std::filesystem::path& file) {
    std::error_code error;
    // Different spellings of one path, such as `m` and `x/../m`, become one key and so one
    // language; if that fails, the path is used as given.
    auto key = std::filesystem::weakly_canonical(file, error);
    if (error) key = file;
    Loaded& state = loaded();
    // The lock is held through decoding and adding, so two threads that ask for the same file
    // cannot add its language twice.
    const std::lock_guard lock(state.mutex);
    if (const auto found = state.languages.find(key); found != state.languages.end())
        return found->second;
    // A bad file throws here, before anything is registered, so a later call tries it afresh.
    ModelFile model = load_model_file(file);
    const Language language = add_language(std::move(model.name), std::move(model.letters), key);
    state.languages.emplace(key, language);
    state.tables.emplace(language, std::move(model.tables));
    state.words.emplace(language, std::move(model.words));
    return language;
}

TableCounts loaded_table_counts(Language language) {
    return handed_over(loaded().tables, language, &ModelFile::tables);
}

WordCounts loaded_word_counts(Language language) {
    return handed_over(loaded().words, language, &ModelFile::words);
}

}  // namespace velmar::solver
