// Builds one language's table file, and its word file beside it (the same name ending in
// .vlw), from training text:
//   make_language_table LANGUAGE OUTPUT TEXT_FILE...
// scripts/build-language-tables.sh prepares the texts and runs it.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "solver/scoring/data_file.h"
#include "solver/scoring/language_model.h"
#include "solver/scoring/ngram_counter.h"
#include "solver/scoring/word_model.h"
#include "text/normalization.h"
#include "text/utf8.h"

int main(int argc, char** argv) {
    using namespace velmar::solver;
    if (argc < 4) {
        std::cerr << "usage: make_language_table ";
        for (const Language language : all_languages())
            std::cerr << (language == all_languages().front() ? "" : "|")
                      << language_code(language);
        std::cerr << " OUTPUT TEXT_FILE...\n";
        return 2;
    }
    const auto language = language_from_code(argv[1]);
    if (!language) {
        std::cerr << "unknown language: " << argv[1] << "\n";
        return 2;
    }
    NgramCounter counter(*language);
    WordCounter words(*language);
    for (int i = 3; i < argc; ++i) {
        std::u32string text;
        try {
            text = velmar::text::nfc(
                velmar::text::decode_utf8_replacing(read_whole_file(argv[i], "training text")));
        } catch (const std::runtime_error& e) {
            std::cerr << e.what() << "\n";
            return 1;
        }
        counter.add_text(text);
        words.add_text(text);
    }
    auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) std::cerr << "cannot write " << path.string() << "\n";
        return static_cast<bool>(out);
    };
    const std::filesystem::path table_path = argv[2];
    const std::string table = encode_table_file(*language, counter.spaced(), counter.letters());
    // English's corpus is large enough to leave out the words seen once, most of them names
    // and misprints; the smaller German and Russian ones need every word form they have.
    const WordCounts kept = words.counts(*language == Language::english ? 2 : 1);
    const std::string word_file = encode_word_file(*language, kept);
    if (!write(table_path, table) ||
        !write(std::filesystem::path(table_path).replace_extension(".vlw"), word_file))
        return 1;
    std::cout << argv[1] << ": " << counter.spaced().characters << " characters, " << table.size()
              << " bytes; " << kept.words.size() << " words, " << word_file.size() << " bytes\n";
    return 0;
}
