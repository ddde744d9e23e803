// The languages through the program: `language list` names every built-in language's files,
// `language build` makes a model from a text that crack --language-file then reads, crack
// tells a cryptogram's language by itself, and bad input is refused with nothing written.

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "solver/alphabet.h"
#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"

namespace velmar::cli_test {
namespace {

namespace fs = std::filesystem;

// The fields of a crack report when the language is given; cracked() adds "languages" where the
// program has to find it.
const QStringList crack_fields{"key",      "text",        "side",   "size",       "centre",
                               "turn",     "reverse",     "score",  "seconds",    "restarts",
                               "language", "text_length", "blocks", "confidence", "alternatives"};

// Gives a path only and creates nothing. The names are fixed, so a file of an earlier run may
// still be there, and tests remove an output before they check whether it was written.
fs::path temp_file(const std::string& name) {
    return fs::path(::testing::TempDir()) / name;
}

// Binary mode keeps the bytes as given, such as the lone \xE9 of the Latin-1 text. The stream
// closes on return, so a program started next reads the whole file.
void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A running text in a made-up language of a few dozen words, long enough for a model: the
// test needs no corpus, and a cryptogram of the same words reads well only in it.
const std::vector<std::string> made_up_words{
    "kelo", "varu", "sinta", "moreb", "quil", "tazo",  "ferun", "blim", "okra", "zenit",
    "pawl", "drux", "heim",  "jorva", "nuk",  "wiska", "gleb",  "yant", "cosh", "ilvo"};

// The fixed seed repeats the same text in every run. The words average 4.25 letters, so 15,000 of
// them give about 64,000 letters, past the 50,000 named in the refusal of a small text, while 200
// give about 850.
std::string made_up_text(int words) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::size_t> pick(0, made_up_words.size() - 1);
    std::string text;
    // A word count divisible by ten therefore ends in a line feed, which keeps a token appended by
    // a test apart from the last word.
    for (int i = 0; i < words; ++i)
        text += made_up_words[pick(rng)] + ((i % 10 == 9) ? ".\n" : " ");
    return text;
}

// Runs crack with a fixed seed and thread count, so that a result can be repeated, and returns its
// report. It checks with EXPECT, since ASSERT cannot be used in a function that returns a value;
// after a failure the object may be empty.
QJsonObject cracked(const std::vector<std::string>& options, const std::string& cryptogram) {
    std::vector<std::string> arguments{"crack", "--json", "--threads", "2", "--seed", "1"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(cryptogram);
    const ProgramResult result = run_program(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    QStringList fields = crack_fields;
    // Without either option crack ranks the languages. parse_json_line wants the exact set of
    // keys, so the extra one must be expected just then.
    if (std::find(options.begin(), options.end(), "--language-file") == options.end() &&
        std::find(options.begin(), options.end(), "--language") == options.end())
        fields << "languages";
    EXPECT_TRUE(parse_json_line(result.out, fields, json));
    return json;
}

// Returns only the cryptogram, so the tests crack it without the key. --letters reduces the text
// to its letters, and a board of size N holds 4 x N x N of them: 64 for size 4, 100 for 5, 144 for
// 6. Padding fills the rest.
std::string encrypted(const std::string& size, const std::string& text,
                      const std::string& padding = "window") {
    const ProgramResult result = run_program({"encrypt", "--json", "--size", size, "--seed", "9",
                                              "--letters", "--padding", padding, text});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    EXPECT_TRUE(parse_json_line(
        result.out, {"cryptogram", "key", "prepared_text", "size", "side", "centre"}, json));
    return json["cryptogram"].toString().toStdString();
}

TEST(LanguageList, NamesEveryBuiltInLanguageAndFilesThatExist) {
    const ProgramResult result = run_program({"language", "list"});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::size_t count = 0;
    while (std::getline(lines, line)) {
        // The line is split at white space, so the code, the name and both paths must each be a
        // single word.
        std::istringstream words(line);
        std::string code, name, table, word_file;
        words >> code >> name >> table >> word_file;
        const auto language = solver::language_from_code(code);
        ASSERT_TRUE(language) << line;
        EXPECT_EQ(name, solver::language_name(*language)) << line;
        EXPECT_TRUE(fs::exists(table)) << table;
        EXPECT_TRUE(fs::exists(word_file)) << word_file;
        EXPECT_EQ(fs::path(table).filename(), code + ".vlm");
        ++count;
    }
    // The loop judges only the lines that are there; the count catches a language that the list
    // leaves out.
    EXPECT_EQ(count, solver::all_languages().size());
}

TEST(LanguageBuild, MakesAModelThatCrackReadsItsLanguageWith) {
    const fs::path text = temp_file("made-up.txt");
    const fs::path model = temp_file("made-up.vlu");
    write_file(text, made_up_text(15'000));
    // Removed so that the file found after the build is the one made here.
    fs::remove(model);
    const ProgramResult built = run_program(
        {"language", "build", "--name", "madeup", "--output", model.string(), text.string()});
    ASSERT_EQ(built.exit_code, 0) << built.err;
    EXPECT_EQ(built.err, "");  // no progress line: standard error is not a terminal
    EXPECT_NE(built.out.find("madeup: "), std::string::npos) << built.out;
    // This counts different words, not the 15,000 of the text. The leading space keeps 120 words
    // from matching.
    EXPECT_NE(built.out.find(" 20 words"), std::string::npos) << built.out;
    ASSERT_TRUE(fs::exists(model));

    const std::string message =
        "Kelo varu sinta moreb quil tazo ferun blim okra zenit pawl drux "
        "heim jorva nuk wiska gleb yant cosh ilvo kelo sinta";
    const std::string cryptogram = encrypted("5", message);
    const QJsonObject json = cracked({"--language-file", model.string()}, cryptogram);
    EXPECT_EQ(json["language"].toString(), "madeup");
    // The first four words have 4 + 4 + 5 + 5 = 18 letters, so the first 20 end inside QUIL.
    EXPECT_EQ(json["text"].toString().left(20), QStringLiteral("KELOVARUSINTAMOREBQU"));
}

// Whatever text the builder takes, the model it writes is one crack reads: a token longer
// than a word can be is left out of the words instead of making the file unreadable.
TEST(LanguageBuild, EveryModelWrittenIsOneCrackReads) {
    struct Case {
        const char* what;
        std::string text;
        const char* words;  // the made-up language has 20
    };
    // A word has at most 255 letters. At 255 the token counts and the 20 words become 21; at 260
    // and far beyond it is skipped and the count stays at 20, while the build still succeeds.
    const Case cases[] = {
        {"a word of 255 letters", made_up_text(15'000) + std::string(255, 'k') + "\n", " 21 words"},
        {"a token of 260 letters", made_up_text(15'000) + std::string(260, 'k') + "\n",
         " 20 words"},
        {"a token of 100,000 letters", made_up_text(15'000) + std::string(100'000, 'v') + " ",
         " 20 words"},
    };
    // One cryptogram serves all cases, because what is tested is that the model can be read, not
    // the text found.
    const std::string cryptogram = encrypted("4", "kelo varu sinta moreb quil tazo ferun blim");
    for (const Case& c : cases) {
        const fs::path text = temp_file("long-token.txt");
        const fs::path model = temp_file("long-token.vlu");
        write_file(text, c.text);
        // The cases share these file names, so a model left by the case before could hide a build
        // that wrote nothing.
        fs::remove(model);
        const ProgramResult built = run_program(
            {"language", "build", "--name", "tokens", "--output", model.string(), text.string()});
        ASSERT_EQ(built.exit_code, 0) << c.what << ": " << built.err;
        EXPECT_NE(built.out.find(c.words), std::string::npos) << c.what << ": " << built.out;
        const ProgramResult read =
            run_program({"crack", "--threads", "2", "--language-file", model.string(), cryptogram});
        EXPECT_EQ(read.exit_code, 0) << c.what << ": " << read.err;
    }
}

TEST(CrackLanguage, IsToldFromTheCryptogramsLetters) {
    struct Case {
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"en",
         "The quick brown fox jumps over the lazy dog while the farmer sleeps in the warm "
         "barn and the children play by the river until the evening comes"},
        {"de",
         "Der Wanderer ging am frühen Morgen über die Brücke und sah die Sonne über dem "
         "stillen Wasser aufgehen während die Stadt noch schlief"},
        {"ru",
         "Старик сидел у окна и смотрел на дорогу по которой весной уходили солдаты а "
         "осенью возвращались немногие из них"},
    };
    for (const Case& c : cases) {
        // 93 to 116 letters fill 65 to 80 % of the 144 cells, the rest nulls of their script.
        const QJsonObject json = cracked({}, encrypted("6", c.text, "nulls"));
        // No language option was passed, so this is the program's own finding, and it must agree
        // with the head of the ranking.
        EXPECT_EQ(json["language"].toString(), QString::fromLatin1(c.code));
        const QJsonArray ranking = json["languages"].toArray();
        ASSERT_FALSE(ranking.isEmpty());
        EXPECT_EQ(ranking[0].toObject()["language"].toString(), QString::fromLatin1(c.code));
        double total = 0;
        // Starting at 1 holds the first entry to the highest score possible, and each later one is
        // held to the entry before it.
        double previous = 1;
        for (const auto& entry : ranking) {
            const double score = entry.toObject()["score"].toDouble();
            EXPECT_LE(score, previous);
            previous = score;
            total += score;
            // Cyrillic letters are no Latin language's, and Latin ones no Russian's.
            const bool cyrillic = entry.toObject()["language"].toString() == "ru";
            // For the Russian text each entry must be ru, for the other two none may be: a
            // language of the wrong script must be absent from the ranking, not merely low in it.
            EXPECT_EQ(cyrillic, std::string(c.code) == "ru") << c.code;
        }
        // The scores are shares of one whole; the tolerance takes up rounding in the printed
        // decimals and in the sum.
        EXPECT_NEAR(total, 1.0, 1e-6) << c.code;
    }
}

// The language is told on standard error so that standard output is the same whether the language
// was found or given.
TEST(CrackLanguage, PlainOutputNamesTheLanguageOnStandardError) {
    const std::string cryptogram =
        encrypted("6", "Der Wanderer ging am frühen Morgen über die Brücke und sah die Sonne");
    // Neither run passes --seed, so comparing their outputs also needs crack to repeat itself by
    // default.
    const ProgramResult told = run_program({"crack", "--threads", "2", cryptogram});
    ASSERT_EQ(told.exit_code, 0) << told.err;
    EXPECT_NE(told.err.find("language: German (de)"), std::string::npos) << told.err;
    const ProgramResult given =
        run_program({"crack", "--threads", "2", "--language", "de", cryptogram});
    ASSERT_EQ(given.exit_code, 0) << given.err;
    EXPECT_EQ(given.err.find("language:"), std::string::npos) << given.err;
    EXPECT_EQ(told.out, given.out);
}

TEST(Language, BadInputIsRefusedAndWritesNothing) {
    const fs::path small = temp_file("small.txt");
    write_file(small, made_up_text(200));
    const fs::path latin1 = temp_file("latin1.txt");
    // Long enough to pass the size check, so only the encoding is at fault: \xE9 opens a
    // three-byte sequence in UTF-8, and a line feed cannot continue it.
    write_file(latin1, made_up_text(15'000) + "caf\xE9\n");
    const fs::path text = temp_file("enough.txt");
    write_file(text, made_up_text(15'000));
    const fs::path output = temp_file("refused.vlu");
    // This file exists but has another format, so as a model file it must be refused for its
    // content.
    const std::string table = (fs::path(VELMAR_SOURCE_LANGUAGE_DIR) / "en.vlm").string();
    struct Row {
        const char* what;
        std::vector<std::string> arguments;
        int exit_code;
        std::string message_part;
    };
    const fs::path folder = temp_file("a-folder");
    fs::create_directories(folder);
    const fs::path one_run = temp_file("one-run.txt");
    // Also past the 50,000 of the size check, so the text is refused for its lack of words
    // instead.
    write_file(one_run, std::string(100'000, 'a'));
    // Exit code 2 marks a mistake in the command line, 1 an input that is refused. The row for the
    // name fr has a good text and output, so the name alone is at fault. The Greek characters are
    // letters, but of no built-in language, and are refused with the same message as digits.
    const Row rows[] = {
        {"a text too small",
         {"language", "build", "--name", "x", "--output", output.string(), small.string()},
         1,
         "at least 50,000"},
        {"a text not UTF-8",
         {"language", "build", "--name", "x", "--output", output.string(), latin1.string()},
         1,
         "not UTF-8"},
        {"a text that is not there",
         {"language", "build", "--name", "x", "--output", output.string(), "/nonexistent/text.txt"},
         1,
         "cannot read"},
        {"a built-in code for a name",
         {"language", "build", "--name", "fr", "--output", output.string(), text.string()},
         2,
         "built-in"},
        {"a digit in the alphabet",
         {"language", "build", "--name", "x", "--alphabet", "abc1", "--output", output.string(),
          text.string()},
         2,
         "no letter"},
        {"no text",
         {"language", "build", "--name", "x", "--output", output.string()},
         2,
         "Missing TEXT_FILE"},
        {"no output", {"language", "build", "--name", "x", text.string()}, 2, "Missing --output"},
        {"no action", {"language"}, 2, "build, list"},
        {"an unknown language", {"crack", "--language", "xx", "ABCD"}, 2, "--language"},
        {"a model file that is not there",
         {"crack", "--language-file", "/nonexistent.vlu", "ABCD"},
         1,
         "cannot read"},
        {"a table file for a model file",
         {"crack", "--language-file", table, "ABCD"},
         1,
         "not a language model file"},
        {"both a language and a model file",
         {"crack", "--language", "en", "--language-file", table, "ABCD"},
         2,
         "not both"},
        {"a text that is a directory",
         {"language", "build", "--name", "x", "--output", output.string(), folder.string()},
         1,
         "is a directory"},
        {"a model file that is a directory",
         {"crack", "--language-file", folder.string(), "ABCD"},
         1,
         "the language model file " + folder.string() + " is a directory, not a file"},
        // Devices without end are refused at the bound, which is counted while reading.
        {"an endless text",
         {"language", "build", "--name", "x", "--output", output.string(), "/dev/zero"},
         1,
         "'/dev/zero' is larger than 256 MB, the most 'language build' reads"},
        {"an endless model file",
         {"crack", "--language-file", "/dev/zero", "ABCD"},
         1,
         "the language model file /dev/zero is larger than 256 MB"},
        // A run of letters longer than a word can be is no word; a text of nothing else
        // gives no model.
        {"a text of one run of letters",
         {"language", "build", "--name", "x", "--output", output.string(), one_run.string()},
         1,
         "the text holds no word of 1 to 255 letters"},
        {"a cryptogram of no language's letters", {"crack", "12345678"}, 1, "no letters"},
        {"letters of no built-in language", {"crack", "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠ"}, 1, "no letters"},
    };
    for (const Row& row : rows) {
        // Without this, a file written by one row would be blamed on the rows after it.
        fs::remove(output);
        const ProgramResult result = run_program(row.arguments);
        EXPECT_EQ(result.exit_code, row.exit_code) << row.what << ": " << result.err;
        EXPECT_NE(result.err.find(row.message_part), std::string::npos)
            << row.what << ": " << result.err;
        EXPECT_EQ(result.out, "") << row.what;
        EXPECT_FALSE(fs::exists(output)) << row.what;
    }
}

}  // namespace
}  // namespace velmar::cli_test
