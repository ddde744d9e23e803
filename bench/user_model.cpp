/*
 * Times the two halves of a user-made language model's life: building it from a text and loading
 * it back from disk. The build half writes the file that the load half can then read, so a caller
 * runs them in that order on one path. A failure prints to stderr and ends the process with status
 * 1, so a returned struct means success.
 */
#include "bench/user_model.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <variant>

#include "solver/scoring/data_file.h"
#include "solver/scoring/language_builder.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/model_file.h"
#include "solver/scoring/word_model.h"
#include "text/utf8.h"

namespace velmar::bench {

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

BuiltUserModel build_user_model(const std::filesystem::path& text_file, const std::string& name,
                                const std::filesystem::path& model_file) {
    std::string bytes;
    try {
        bytes = solver::read_whole_file(text_file, "user's text");
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << " (run bench/user-model-corpus.sh)\n";
        std::exit(1);
    }
    // The whole file counts as one document, whatever its line breaks. Decoding happens before the
    // clock starts, so it is not part of the figure.
    const std::vector<std::u32string> texts = {text::decode_utf8_replacing(bytes)};
    const auto start = std::chrono::steady_clock::now();
    auto built = solver::build_model(name, texts, std::nullopt);
    BuiltUserModel out;
    out.seconds = seconds_since(start);
    // The builder returns either a message or a model; get_if gives null when it holds the model.
    if (const auto* problem = std::get_if<std::string>(&built)) {
        std::cerr << text_file.string() << ": " << *problem << "\n";
        std::exit(1);
    }
    const solver::BuiltModel& model = std::get<solver::BuiltModel>(built);
    std::ofstream file(model_file, std::ios::binary);
    file.write(model.bytes.data(), static_cast<std::streamsize>(model.bytes.size()));
    // A failed open leaves the stream in a failed state through the write, so this one test
    // catches that as well as bytes that cannot be flushed.
    if (!file.flush()) {
        std::cerr << "cannot write " << model_file.string() << "\n";
        std::exit(1);
    }
    out.file = model_file;
    out.text_bytes = bytes.size();
    out.letters_read = model.letter_count;
    out.words = model.words;
    out.file_bytes = model.bytes.size();
    out.letters = model.letters;
    return out;
}

LoadedUserModel load_user_model(const std::filesystem::path& model_file) {
    const auto start = std::chrono::steady_clock::now();
    try {
        const solver::Language language = solver::load_language_file(model_file);
        // The results are dropped, as these calls are made only for the time they take.
        solver::language_model(language, solver::Variant::letters);
        solver::language_model(language, solver::Variant::spaced);
        solver::word_model(language);
        return {language, seconds_since(start)};
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        std::exit(1);
    }
}

}  // namespace velmar::bench
