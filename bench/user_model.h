#pragma once

// A model built from a user's own text, as `language build` builds one and `crack
// --language-file` reads it, timed for the goals benchmark.

#include <cstdint>
#include <filesystem>
#include <string>

#include "solver/alphabet.h"

namespace velmar::bench {

// What building a model from a text took and made.
struct BuiltUserModel {
    std::filesystem::path file;
    double seconds = 0;  // of build_model alone, without reading the text or writing the file
    std::uint64_t text_bytes = 0;
    std::uint64_t letters_read = 0;
    std::uint64_t words = 0;
    std::uint64_t file_bytes = 0;
    std::u32string letters;
};

// Builds the model `name` from the UTF-8 text in `text_file` and writes it to `model_file`.
// Exits with a message when the text cannot be read or the builder refuses it.
BuiltUserModel build_user_model(const std::filesystem::path& text_file, const std::string& name,
                                const std::filesystem::path& model_file);

// What loading a model file took: the file read and the language added, then both n-gram
// models and the words built, as a crack of a letters-only cryptogram needs them.
struct LoadedUserModel {
    solver::Language language;
    double seconds = 0;
};

// Loads the model file; exits with a message when it cannot.
LoadedUserModel load_user_model(const std::filesystem::path& model_file);

}  // namespace velmar::bench
