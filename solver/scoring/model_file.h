#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "solver/alphabet.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/word_model.h"

namespace velmar::solver {

// A model file holds a whole language built from a user's own text (language_builder.h):
// its name and alphabet, the counts of both n-gram models and its words, so that one file
// is all the solver needs of it:
//
//     "VGLU" 1 name(a byte: its length, then UTF-8) letters(a byte: their count, then each
//     small letter's code point as a varint) table counts, word counts
//
// with the counts as the table file and the word file hold them.
struct ModelFile {
    std::string name;
    std::u32string letters;
    TableCounts tables;
    WordCounts words;
};

// A model's name is 1 to 32 ASCII letters, digits, '-' and '_', and no built-in language's
// code. Returns what is wrong with `name`, or nothing.
std::optional<std::string> model_name_problem(std::string_view name);

std::string encode_model_file(std::string_view name, std::u32string_view letters,
                              const NgramCounts& spaced, const NgramCounts& letters_only,
                              const WordCounts& words);
// Decoding reads the whole file and throws std::runtime_error with a message naming what is
// wrong: another kind of file, a version it does not know, a bad name or alphabet, counts
// that do not fit the alphabet, or bytes after the end.
ModelFile decode_model_file(std::span<const std::uint8_t> bytes);
// Reads and decodes one model file; the message of a bad file names the file.
ModelFile load_model_file(const std::filesystem::path& file);

// Reads a model file whole and adds its language for the rest of the process (a file read
// before gives the language it gave then). Throws std::runtime_error as load_model_file.
Language load_language_file(const std::filesystem::path& file);

// The counts of a language that load_language_file added, as it decoded them: each is handed
// over once, to the loader that builds its model (language_model, word_model), and read from
// the file again if asked for after that. Throws as load_model_file.
TableCounts loaded_table_counts(Language language);
WordCounts loaded_word_counts(Language language);

}  // namespace velmar::solver
