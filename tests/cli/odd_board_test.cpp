// Boards of odd side (and a few even ones beside them) through the program: decrypt, encrypt,
// convert and check, each case's answer the one scripts/grille_reference.py wrote into
// tests/cli/fixtures/odd_boards.txt. A centre that is not cut out holds '?' in the fixture's
// cryptogram: decrypt is given another letter there and must leave it out, and encrypt's null
// there is not compared.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/cli/program_run.h"
#include "tests/cli/row_name.h"

namespace velmar::cli_test {
namespace {

// One case of the fixture: a board, its key in three notations, and a text with its cryptogram.
// case_of fills it from a block of fields, fixture() keeps it for the whole run, and each OddBoard
// test receives it as its parameter. The defaults matter little, since case_of sets every member.
struct OddCase {
    std::string name;
    int side = 0;
    std::string centre;  // first, last or none
    std::string turn;
    int start = 0;
    bool reverse = false;
    // Keyed by the names in `notations`. The tests look keys up with at(), so a notation left out
    // here throws instead of running with an empty key.
    std::map<std::string, std::string> keys;  // bits, numbers, digits
    std::string text;
    std::string cryptogram;
};

// A key that check must refuse. It carries no text or cryptogram, and the beginning of its name
// decides which fault IsNamedAsAFault looks for.
struct BrokenKey {
    std::string name;
    std::string notation;
    int side = 0;
    std::string key;
};

struct Fixture {
    std::vector<OddCase> cases;
    std::vector<BrokenKey> broken;
};

// These names do three jobs: they are the fixture's field names, the keys of OddCase::keys and the
// values given to convert's --to. A change to one must hold for all three.
const std::vector<std::string> notations{"bits", "numbers", "digits"};

// Builds a case from one block of fields. A missing field throws from at() and a side or start
// that is no number throws from stoi, so a damaged fixture does not pass as a smaller one.
OddCase case_of(const std::map<std::string, std::string>& fields, std::size_t index) {
    OddCase c;
    c.side = std::stoi(fields.at("side"));
    c.centre = fields.at("centre");
    c.turn = fields.at("turn");
    c.start = std::stoi(fields.at("start"));
    // Anything other than exactly "yes" counts as not reversed.
    c.reverse = fields.at("reverse") == "yes";
    for (const std::string& notation : notations)
        c.keys[notation] = fields.at(notation);
    c.text = fields.at("text");
    c.cryptogram = fields.at("cryptogram");
    // The index keeps names distinct when two cases agree in all else. Index 3 with side 5, centre
    // last, turn t, start 1, reversed, 2 blocks gives "case3_side5_last_t_start1_reverse_2blocks".
    c.name = "case" + std::to_string(index) + "_side" + fields.at("side") + "_" + c.centre + "_" +
             c.turn + "_start" + fields.at("start") + (c.reverse ? "_reverse" : "") + "_" +
             fields.at("blocks") + "blocks";
    return c;
}

// Reads the fixture once, on the first call, and hands out the same object afterwards. Both suites
// and the refusal tests share it, and first_case may return a reference into it because it lives
// until the program ends.
const Fixture& fixture() {
    static const Fixture read = [] {
        Fixture f;
        std::ifstream file(VELMAR_ODD_BOARDS);
        // Without it no case is made, and GoogleTest fails the suites for having none.
        if (!file) return f;
        // Collects the fields of the current case until a blank line or the end of the file closes
        // it.
        std::map<std::string, std::string> fields;
        std::string line;
        while (std::getline(file, line)) {
            // A comment line is passed over without closing the case around it.
            if (line.starts_with('#')) continue;
            if (line.empty()) {
                // The test for emptiness lets several blank lines follow each other, or follow a
                // group of broken keys, without making an empty case.
                if (!fields.empty()) f.cases.push_back(case_of(fields, f.cases.size()));
                // Without this, a field missing from the next case would silently keep this case's
                // value instead of throwing in case_of.
                fields.clear();
                continue;
            }
            // Only the first space separates, so a value may hold spaces of its own. A line
            // without a space is a field with an empty value.
            const std::size_t space = line.find(' ');
            const std::string field = line.substr(0, space);
            const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
            // A broken key is complete on its one line and leaves the fields gathered so far
            // untouched.
            if (field != "broken") {
                fields[field] = value;
                continue;
            }
            BrokenKey b;
            std::size_t at = 0;
            // Cuts the first two words and leaves `at` on the third. For "two_holes_1 bits 5 0101"
            // the spaces are found at 11 and 16, so `at` ends as 17; the side is then the "5"
            // there, and the key is all that follows the space at 18.
            for (std::string* part : {&b.name, &b.notation}) {
                const std::size_t end = value.find(' ', at);
                *part = value.substr(at, end - at);
                at = end + 1;
            }
            const std::size_t end = value.find(' ', at);
            b.side = std::stoi(value.substr(at, end - at));
            b.key = value.substr(end + 1);
            f.broken.push_back(b);
        }
        // The last case needs no blank line after it.
        if (!fields.empty()) f.cases.push_back(case_of(fields, f.cases.size()));
        return f;
    }();
    return read;
}

bool odd(const OddCase& c) {
    return c.side % 2 == 1;
}

// The options that tell the centre's rule: a digits key carries it and is given none; a bits or
// numbers key with the centre read last says so, and a numbers key read first says so too,
// which is the default.
std::vector<std::string> centre_options(const OddCase& c, const std::string& notation) {
    if (!odd(c) || notation == "digits") return {};
    if (c.centre == "last") return {"--centre", "last"};
    if (c.centre == "first" && notation == "numbers") return {"--centre", "first"};
    // A bits key whose centre is read first ends here, so those cases test the program's default
    // rule.
    return {};
}

// Gives the arguments that all four commands share. The caller adds its own options and puts the
// text, if there is one, last.
std::vector<std::string> command(const std::string& name, const OddCase& c,
                                 const std::string& notation) {
    std::vector<std::string> arguments{name, "--key", c.keys.at(notation)};
    // A single number (side 2) reads as a key in bits unless told.
    if (notation == "numbers" && c.keys.at(notation).find(',') == std::string::npos)
        arguments.insert(arguments.end(), {"--notation", "numbers"});
    for (const std::string& option : centre_options(c, notation))
        arguments.push_back(option);
    arguments.insert(arguments.end(), {"--turn", c.turn});
    return arguments;
}

// Adds where the turning starts and whether it is reversed. convert and check work on the key
// alone and are run through command() without these.
std::vector<std::string> cipher_command(const std::string& name, const OddCase& c,
                                        const std::string& notation) {
    std::vector<std::string> arguments = command(name, c, notation);
    arguments.insert(arguments.end(), {"--start", std::to_string(c.start)});
    if (c.reverse) arguments.push_back("--reverse");
    return arguments;
}

// The command line for a failure's trace. An argument over 60 bytes is cut to 57 and "...", so
// none takes more than 60.
std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments)
        line += ' ' + (argument.size() > 60 ? argument.substr(0, 57) + "..." : argument);
    return line;
}

// The cryptogram's cells that encrypt must write as the fixture has them: all but a centre not
// cut out, which takes a null. Gives the first cell that differs, or "" when none does.
std::string first_difference(const std::string& made, const std::string& wanted) {
    // Equal lengths come first, because the loop below indexes both strings by the length of
    // `wanted`.
    if (made.size() != wanted.size())
        return "length " + std::to_string(made.size()) + " instead of " +
               std::to_string(wanted.size());
    // With "AB?D" wanted, "ABXD" gives "", while "ABXE" gives "cell 3 is 'E' instead of 'D'".
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (wanted[i] != '?' && made[i] != wanted[i])
            return "cell " + std::to_string(i) + " is '" + made[i] + "' instead of '" + wanted[i] +
                   "'";
    return "";
}

// A field of a JSON object as its JSON text, so that a failure shows it; "missing" when the
// object has no such field.
std::string field(const QJsonObject& json, const char* name) {
    if (!json.contains(name)) return "missing";
    // A QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an
    // array and the two brackets are cut off again: [5] gives 5. A string keeps its quotes, which
    // callers must include in what they expect.
    const QByteArray text = QJsonDocument(QJsonArray{json[name]}).toJson(QJsonDocument::Compact);
    return text.mid(1, text.size() - 2).toStdString();
}

class OddBoard : public ::testing::TestWithParam<OddCase> {};

// The three keys describe one grille, so each must give the same text. A program that read the
// centre not cut out would show the 'Q' put there as an extra letter.
TEST_P(OddBoard, DecryptsInEveryNotation) {
    const OddCase& c = GetParam();
    std::string cryptogram = c.cryptogram;
    for (char& cell : cryptogram)
        if (cell == '?') cell = 'Q';
    for (const std::string& notation : notations) {
        std::vector<std::string> arguments = cipher_command("decrypt", c, notation);
        // The digits key is also given its side, which must agree with the key's length.
        if (notation == "digits")
            arguments.insert(arguments.end(), {"--side", std::to_string(c.side)});
        arguments.push_back(cryptogram);
        SCOPED_TRACE(joined(arguments));
        const ProgramResult result = run_program(arguments);
        EXPECT_EQ(result.exit_code, 0) << result.err;
        EXPECT_EQ(result.out, c.text + '\n');
    }
}

TEST_P(OddBoard, EncryptsAndNamesTheBoardInJson) {
    const OddCase& c = GetParam();
    std::vector<std::string> arguments = cipher_command("encrypt", c, "bits");
    arguments.push_back("--json");
    arguments.push_back(c.text);
    SCOPED_TRACE(joined(arguments));
    const ProgramResult result = run_program(arguments);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    // Output that is not JSON parses to a null document, whose object is empty, so this catches
    // bad output as well as an empty object.
    ASSERT_FALSE(json.isEmpty()) << result.out;
    EXPECT_EQ(first_difference(json["cryptogram"].toString().toStdString(), c.cryptogram), "");
    EXPECT_EQ(json["key"].toString().toStdString(), c.keys.at("bits"));
    // Holds only if the program's preparation leaves the text unchanged, so the fixture's texts
    // must already be in prepared form.
    EXPECT_EQ(json["prepared_text"].toString().toStdString(), c.text);
    EXPECT_EQ(field(json, "side"), std::to_string(c.side));
    // The size is half the side, so a board of side 6 has size 3, and an odd side has none and
    // gives null.
    EXPECT_EQ(field(json, "size"), odd(c) ? "null" : std::to_string(c.side / 2));
    EXPECT_EQ(field(json, "centre"), odd(c) ? '"' + c.centre + '"' : "null");
}

// Without --json the output is the key in bits on the first line and the cryptogram on the next,
// so a digits key must come back as the fixture's bits key.
TEST_P(OddBoard, EncryptsThroughADigitsKey) {
    const OddCase& c = GetParam();
    std::vector<std::string> arguments = cipher_command("encrypt", c, "digits");
    arguments.push_back(c.text);
    SCOPED_TRACE(joined(arguments));
    const ProgramResult result = run_program(arguments);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    const std::size_t line_end = result.out.find('\n');
    ASSERT_NE(line_end, std::string::npos) << result.out;
    EXPECT_EQ(result.out.substr(0, line_end), c.keys.at("bits"));
    std::string cryptogram = result.out.substr(line_end + 1);
    // Checked before pop_back, which would otherwise remove a cell of the cryptogram or act on an
    // empty string.
    ASSERT_TRUE(cryptogram.ends_with('\n')) << result.out;
    cryptogram.pop_back();
    EXPECT_EQ(first_difference(cryptogram, c.cryptogram), "");
}

// Six conversions for each case. The centre's rule is told for the notation converted from, so a
// digits key made from bits or numbers must take up that rule.
TEST_P(OddBoard, ConvertsBetweenEveryNotation) {
    const OddCase& c = GetParam();
    for (const std::string& from : notations)
        for (const std::string& to : notations) {
            if (from == to) continue;
            std::vector<std::string> arguments = command("convert", c, from);
            arguments.insert(arguments.end(), {"--to", to});
            SCOPED_TRACE(joined(arguments));
            const ProgramResult result = run_program(arguments);
            EXPECT_EQ(result.exit_code, 0) << result.err;
            EXPECT_EQ(result.out, c.keys.at(to) + '\n');
        }
}

TEST_P(OddBoard, ChecksAsValid) {
    const OddCase& c = GetParam();
    for (const std::string& notation : notations) {
        const std::vector<std::string> arguments = command("check", c, notation);
        SCOPED_TRACE(joined(arguments));
        const ProgramResult result = run_program(arguments);
        EXPECT_EQ(result.exit_code, 0) << result.out << result.err;
        EXPECT_TRUE(result.out.starts_with("a valid grille (")) << result.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Fixture, OddBoard, ::testing::ValuesIn(fixture().cases), RowName());

class BrokenOddKey : public ::testing::TestWithParam<BrokenKey> {};

// A report without "faults" gives an empty list, which the caller's check for at least one fault
// then catches.
std::vector<std::string> faults_of(const QJsonObject& json) {
    std::vector<std::string> faults;
    for (const QJsonValue& fault : json["faults"].toArray())
        faults.push_back(fault.toString().toStdString());
    return faults;
}

bool has_fault_with(const std::vector<std::string>& faults, const std::string& words) {
    for (const std::string& fault : faults)
        if (fault.find(words) != std::string::npos) return true;
    return false;
}

// Runs check twice on the same key, first for JSON and then for text, and looks for each fault of
// the first report in the second.
TEST_P(BrokenOddKey, IsNamedAsAFault) {
    const BrokenKey& b = GetParam();
    // Neither side nor notation is given: the program must find the side from the key, even though
    // the key is faulty.
    const ProgramResult result = run_program({"check", "--json", "--key", b.key});
    EXPECT_EQ(result.exit_code, 1) << result.err;
    const QJsonObject json =
        QJsonDocument::fromJson(QByteArray::fromStdString(result.out)).object();
    ASSERT_FALSE(json.isEmpty()) << result.out;
    EXPECT_EQ(field(json, "valid"), "false");
    EXPECT_EQ(field(json, "side"), std::to_string(b.side));
    const std::vector<std::string> faults = faults_of(json);
    EXPECT_FALSE(faults.empty()) << result.out;
    const std::string cells = std::to_string(b.side * b.side);
    if (b.name.starts_with("two_holes")) {
        EXPECT_TRUE(has_fault_with(faults, "1 group has two or more holes")) << result.out;
    }
    if (b.name.starts_with("number_beyond")) {
        // The number after the last comma, so the fixture must put the one outside the board last:
        // "3,8,40" gives "40". A key without a comma is taken whole, since npos + 1 is 0.
        const std::string number = b.key.substr(b.key.rfind(',') + 1);
        EXPECT_TRUE(has_fault_with(
            faults, "the number " + number + " is outside the board's " + cells + " cells"))
            << result.out;
    }
    // Its text names the same faults, with the same exit code.
    const ProgramResult text = run_program({"check", "--key", b.key});
    EXPECT_EQ(text.exit_code, 1) << text.err;
    EXPECT_TRUE(text.out.starts_with("not a valid grille (")) << text.out;
    // Each fault must stand at the end of a line after "- ", so a longer fault that merely begins
    // with the same words does not match.
    for (const std::string& fault : faults)
        EXPECT_NE(text.out.find("- " + fault + '\n'), std::string::npos) << text.out;
}

INSTANTIATE_TEST_SUITE_P(Fixture, BrokenOddKey, ::testing::ValuesIn(fixture().broken), RowName());

// The first odd case whose centre is read last, and the first even one.
const OddCase& first_case(bool odd_side, const std::string& centre) {
    for (const OddCase& c : fixture().cases)
        if (odd(c) == odd_side && c.centre == centre) return c;
    // Throwing makes the refusal test fail when the fixture lacks its case, rather than run on a
    // wrong one.
    throw std::runtime_error("the fixture has no such case");
}

// The digits key says that the centre is read last and the option says first. The error must
// mention the centre, so that a refusal for some other reason is not taken for this one.
TEST(OddBoardRefusal, ACentreOptionThatTheDigitsKeyContradicts) {
    const OddCase& c = first_case(true, "last");
    const std::vector<std::string> arguments{"decrypt", "--key",     c.keys.at("digits"),
                                             "--turn",  c.turn,      "--centre",
                                             "first",   c.cryptogram};
    const ProgramResult result = run_program(arguments);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("centre"), std::string::npos) << result.err;
}

TEST(OddBoardRefusal, AKeyOfAnotherSide) {
    const OddCase& c = first_case(true, "first");
    // Adding 2 keeps the side odd, so the refusal cannot come from a mere change between odd and
    // even: a key of side 5 is given as side 7.
    const std::vector<std::string> arguments{
        "decrypt", "--key", c.keys.at("bits"), "--side", std::to_string(c.side + 2), c.cryptogram};
    const ProgramResult result = run_program(arguments);
    EXPECT_NE(result.exit_code, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
}

TEST(OddBoardRefusal, SideAndSizeThatDisagree) {
    const OddCase& c = first_case(false, "none");
    // For side 6 the matching size is 3 and the test gives 4. No key is passed, so the two options
    // alone must cause the refusal, here with exit code 2 exactly.
    const std::vector<std::string> arguments{
        "encrypt", "--side", std::to_string(c.side), "--size", std::to_string(c.side / 2 + 1),
        c.text};
    const ProgramResult result = run_program(arguments);
    EXPECT_EQ(result.exit_code, 2) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err, "");
}

}  // namespace
}  // namespace velmar::cli_test
