// Every text the program reads is taken in NFC, and a UTF-8 byte-order mark at the start of
// standard input or of a text file is no character of it: the same Vietnamese text typed with
// composed letters or with separate marks makes the same model and the same cryptogram.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "solver/scoring/model_file.h"
#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

namespace fs = std::filesystem;

// Vietnamese words in NFC (one character for each letter with its marks) and in NFD (each
// mark after its letter, in canonical order).
struct Word {
    std::string composed;
    std::string decomposed;
};

const std::vector<Word> words{
    {"Tiếng", "Tie\u0302\u0301ng"},
    {"Việt", "Vie\u0323\u0302t"},
    {"có", "co\u0301"},
    {"dấu", "da\u0302\u0301u"},
    {"người", "ngu\u031Bo\u031B\u0300i"},
    {"ơi", "o\u031Bi"},
    {"ông", "o\u0302ng"},
    {"ấy", "a\u0302\u0301y"},
    {"ưa", "u\u031Ba"},
    {"những", "nhu\u031B\u0303ng"},
    {"chữ", "chu\u031B\u0303"},
    {"này", "na\u0300y"},
    {"Hà", "Ha\u0300"},
    {"Nội", "No\u0323\u0302i"},
    {"Đà", "\u0110a\u0300"},
    {"Nẵng", "Na\u0306\u0303ng"},
    {"Huế", "Hue\u0302\u0301"},
    {"phở", "pho\u031B\u0309"},
    {"bánh", "ba\u0301nh"},
    {"mì", "mi\u0300"},
    {"cà", "ca\u0300"},
    {"phê", "phe\u0302"},
    {"sữa", "su\u031B\u0303a"},
    {"đá", "\u0111a\u0301"},
    {"quốc", "quo\u0302\u0301c"},
    {"ngữ", "ngu\u031B\u0303"},
    {"trời", "tro\u031B\u0300i"},
    {"đẹp", "\u0111e\u0323p"},
    {"lắm", "la\u0306\u0301m"},
    {"yêu", "ye\u0302u"},
    {"thương", "thu\u031Bo\u031Bng"},
    {"gặp", "ga\u0323\u0306p"},
};

// The Vietnamese alphabet, in NFC and in NFD.
const std::string alphabet_composed = "aăâbcdđeêghiklmnoôơpqrstuưvxy";
const std::string alphabet_decomposed =
    "aa\u0306a\u0302bcd\u0111ee\u0302ghiklmnoo\u0302o\u031Bpqrstuu\u031Bvxy";

// A running text of the words, long enough for a model, in either form.
std::string vietnamese_text(bool composed) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<std::size_t> pick(0, words.size() - 1);
    std::string text;
    for (int i = 0; i < 16'000; ++i) {
        const Word& word = words[pick(rng)];
        text += (composed ? word.composed : word.decomposed) + (i % 12 == 11 ? ".\n" : " ");
    }
    return text;
}

fs::path temp_file(const std::string& name) {
    return fs::path(::testing::TempDir()) / name;
}

void write_file(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Built {
    ProgramResult result;
    std::vector<std::uint8_t> model;
};

Built built(const std::string& name, const std::string& text,
            const std::vector<std::string>& options = {}) {
    const fs::path input = temp_file(name + ".txt");
    const fs::path output = temp_file(name + ".vlm");
    write_file(input, text);
    std::vector<std::string> arguments{"language", "build",    "--name",
                                       "vi",       "--output", output.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(input.string());
    Built made{run_program(arguments), {}};
    made.model = file_bytes(output);
    return made;
}

// Whether the model keeps `word`, which a model spells as its letters' indices.
bool holds_word(const solver::ModelFile& model, std::u32string_view word) {
    std::string spelt;
    for (const char32_t letter : word)
        spelt.push_back(static_cast<char>(model.letters.find(letter)));
    return std::any_of(model.words.words.begin(), model.words.words.end(),
                       [&](const auto& counted) { return counted.first == spelt; });
}

TEST(NormalizedInput, ComposedAndDecomposedTextsBuildTheSameModel) {
    struct Row {
        const char* name;
        std::vector<std::string> composed_options;
        std::vector<std::string> decomposed_options;
    };
    const Row rows[] = {
        {"letters_found", {}, {}},
        {"alphabet_given", {"--alphabet", alphabet_composed}, {"--alphabet", alphabet_decomposed}},
    };
    for (const Row& row : rows) {
        const Built composed =
            built(std::string("nfc_") + row.name, vietnamese_text(true), row.composed_options);
        const Built decomposed =
            built(std::string("nfd_") + row.name, vietnamese_text(false), row.decomposed_options);
        ASSERT_EQ(composed.result.exit_code, 0) << row.name << composed.result.err;
        ASSERT_EQ(decomposed.result.exit_code, 0) << row.name << decomposed.result.err;
        // The same letters, letters read, words and bytes (the files' names aside).
        const auto summary = [](const std::string& out) {
            return out.substr(0, out.find("; wrote"));
        };
        EXPECT_EQ(summary(decomposed.result.out), summary(composed.result.out)) << row.name;
        const solver::ModelFile a = solver::decode_model_file(composed.model);
        const solver::ModelFile b = solver::decode_model_file(decomposed.model);
        EXPECT_EQ(b.letters, a.letters) << row.name;
        EXPECT_EQ(b.words.tokens, a.words.tokens) << row.name;
        EXPECT_EQ(b.words.words, a.words.words) << row.name;
        EXPECT_TRUE(decomposed.model == composed.model) << row.name;
        // Whole words, not letters cut apart by their marks ("tie" and "ng").
        EXPECT_EQ(a.words.tokens, 16'000u) << row.name;
        EXPECT_TRUE(holds_word(a, U"tieng")) << row.name;
    }
    // With the alphabet given, its letters with marks are letters of the model.
    const Built given =
        built("nfc_alphabet_letters", vietnamese_text(false), {"--alphabet", alphabet_decomposed});
    EXPECT_EQ(solver::decode_model_file(given.model).letters.size(), 29u);
}

// A file's name is no text of the program: a name with separate marks is opened as given.
TEST(NormalizedInput, AFileNameIsKeptAsItWasGiven) {
    const fs::path input = temp_file("vie\u0302\u0301t.txt");
    const fs::path output = temp_file("vie\u0302\u0301t.vlm");
    write_file(input, vietnamese_text(true));
    const ProgramResult result = run_program(
        {"language", "build", "--name", "viet", "--output", output.string(), input.string()});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_TRUE(fs::exists(output));
    EXPECT_FALSE(fs::exists(temp_file("vi\u1EBFt.vlm")));
}

// Sixteen Vietnamese letters (a 4 x 4 board), in both forms.
const std::string cryptogram_composed = "ĐẸPẤYƯỚCỞỮỆTỐIẢN";
const std::string cryptogram_decomposed =
    "\u0110E\u0323PA\u0302\u0301YU\u031BO\u031B\u0301CO\u031B\u0309U\u031B\u0303E\u0323\u0302TO"
    "\u0302\u0301IA\u0309N";
const std::string key16 = "0010010010000001";

// crack's report, without the seconds it took.
QJsonObject crack_report(const std::vector<std::string>& texts, const std::string& input) {
    std::vector<std::string> arguments{"crack", "--json", "--seed", "1", "--threads", "2"};
    arguments.insert(arguments.end(), texts.begin(), texts.end());
    const ProgramResult result = run_program(arguments, input);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    QJsonObject report = QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    EXPECT_TRUE(report.contains("seconds")) << result.out;
    report.remove("seconds");
    return report;
}

TEST(NormalizedInput, ComposedAndDecomposedCryptogramsDecryptAlike) {
    const ProgramResult composed = run_program({"decrypt", "--key", key16, cryptogram_composed});
    ASSERT_EQ(composed.exit_code, 0) << composed.err;
    EXPECT_EQ(run_program({"decrypt", "--key", key16, cryptogram_decomposed}).out, composed.out);
    EXPECT_EQ(run_program({"decrypt", "--key", key16}, cryptogram_decomposed).out, composed.out);
    // crack reads the same 16 letters, from the command line and from standard input.
    const QJsonObject cracked = crack_report({cryptogram_composed}, "");
    EXPECT_EQ(cracked["size"].toInt(), 2);
    EXPECT_EQ(cracked["text"].toString().size(), 16);
    EXPECT_EQ(crack_report({cryptogram_decomposed}, ""), cracked);
    EXPECT_EQ(crack_report({}, cryptogram_decomposed), cracked);
    // crib reads the cryptogram the same way, and the crib too.
    const ProgramResult crib =
        run_program({"crib", "--plaintext", "Đ\u0110E\u0323", cryptogram_decomposed});
    const ProgramResult crib_composed =
        run_program({"crib", "--plaintext", "ĐĐẸ", cryptogram_composed});
    EXPECT_EQ(crib.exit_code, crib_composed.exit_code) << crib.err;
    EXPECT_EQ(crib.out, crib_composed.out);
    EXPECT_EQ(crib.err, crib_composed.err);
}

// A byte-order mark is left out where a text is read: standard input and a text file.
struct Marked {
    std::string name;
    bool file;           // language build's text file, else decrypt's standard input
    std::string before;  // the bytes before the text
    std::string after;   // the bytes after it
    int exit_code;
    std::string error;  // a part of standard error, or "" for none
};

class ByteOrderMark : public ::testing::TestWithParam<Marked> {};

TEST_P(ByteOrderMark, IsNoCharacterOfTheText) {
    const Marked& row = GetParam();
    ProgramResult result;
    std::string expected_out;
    if (row.file) {
        const std::string text = vietnamese_text(true);
        expected_out = built(row.name + "_plain", text).result.out;
        result = built(row.name, row.before + text + row.after).result;
        // The summary names the output file, which differs.
        const auto written = [](std::string line) { return line.substr(0, line.find("; wrote")); };
        expected_out = written(expected_out);
        result.out = written(result.out);
    } else {
        expected_out = run_program({"decrypt", "--key", key16}, "IEAMNBFJCOKGHLPD").out;
        result =
            run_program({"decrypt", "--key", key16}, row.before + "IEAMNBFJCOKGHLPD" + row.after);
    }
    EXPECT_EQ(result.exit_code, row.exit_code) << result.err;
    if (row.exit_code == 0) {
        EXPECT_EQ(result.out, expected_out);
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(row.error), std::string::npos) << result.err;
    }
}

const std::string mark = "\xEF\xBB\xBF";

INSTANTIATE_TEST_SUITE_P(
    Rows, ByteOrderMark,
    ::testing::Values(
        Marked{"stdin_mark", false, mark, "", 0, ""},
        Marked{"stdin_mark_and_line_feed", false, mark, "\n", 0, ""},
        // A second mark is a character (U+FEFF): 17 characters do not fill a board of 16.
        Marked{"stdin_two_marks", false, mark + mark, "", 1, "17"},
        // The byte named counts the mark's three bytes.
        Marked{"stdin_bad_byte_after_mark", false, mark + "\xFF", "", 1,
               "standard input is not valid UTF-8 (byte 4)"},
        Marked{"file_mark", true, mark, "", 0, ""},
        Marked{"file_bad_byte_after_mark", true, mark + "\xC3", "", 1,
               "is not UTF-8 text (byte 4)"}),
    RowName());

}  // namespace
}  // namespace velmar::cli_test
