// crack through the program: a cryptogram that encrypt just made comes back with its key,
// every other reading of its grille is listed as decrypt reads it, a reading the model is not
// sure of is told on standard error, bad input is refused, and Ctrl+C prints the best grille
// so far with exit code 130.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/json_line.h"
#include "tests/cli/program_run.h"

extern char** environ;

namespace velmar::cli_test {
namespace {

const QStringList crack_fields{"key",         "text",    "side",       "size",         "centre",
                               "turn",        "reverse", "score",      "seconds",      "restarts",
                               "text_length", "blocks",  "confidence", "alternatives", "language"};

struct Encrypted {
    std::string key;
    std::string cryptogram;
    std::string prepared_text;
};

const QStringList alternative_fields{"reverse", "score", "start", "text", "turn"};

Encrypted encrypt(const std::string& size, const std::string& seed, const std::string& text,
                  const std::vector<std::string>& convention = {}) {
    std::vector<std::string> arguments{"encrypt", "--json", "--size", size, "--seed", seed};
    arguments.insert(arguments.end(), convention.begin(), convention.end());
    arguments.push_back(text);
    const ProgramResult result = run_program(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    EXPECT_TRUE(parse_json_line(
        result.out, {"cryptogram", "key", "prepared_text", "size", "side", "centre"}, json));
    return {json["key"].toString().toStdString(), json["cryptogram"].toString().toStdString(),
            json["prepared_text"].toString().toStdString()};
}

TEST(Crack, FindsTheKeyOfASmallGrilleAndListsTheTenBest) {
    const Encrypted e = encrypt("3", "4", "Meet me at the bridge");
    const ProgramResult result =
        run_program({"crack", "--json", "--language", "en", "--threads", "2", e.cryptogram});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");  // no status line: standard error is not a terminal
    QJsonObject json;
    QStringList fields = crack_fields;
    fields << "candidates";
    ASSERT_TRUE(parse_json_line(result.out, fields, json));
    EXPECT_EQ(json["key"].toString().toStdString(), e.key);
    EXPECT_EQ(json["text"].toString().toStdString(), e.prepared_text);
    EXPECT_EQ(json["size"].toInt(), 3);
    EXPECT_EQ(json["turn"].toString(), "clockwise");
    EXPECT_FALSE(json["reverse"].toBool());
    // "Meet_me_at_the_bridge" is 21 characters; the filler after it is found.
    EXPECT_NEAR(json["text_length"].toInt(), 21, 2);
    const QJsonArray candidates = json["candidates"].toArray();
    ASSERT_EQ(candidates.size(), 10);
    EXPECT_EQ(candidates[0].toObject()["key"].toString().toStdString(), e.key);
    EXPECT_EQ(candidates[0].toObject().keys(), (QStringList{"key", "score", "text"}));
}

TEST(Crack, PrintsKeyAndTextOnTwoLinesAndIgnoresWhiteSpace) {
    const Encrypted e = encrypt("4", "21", "Once upon a time there was a king");
    std::string grouped;
    for (std::size_t i = 0; i < e.cryptogram.size(); ++i)
        grouped += (i > 0 && i % 8 == 0 ? " " : "") + e.cryptogram.substr(i, 1);
    const ProgramResult result =
        run_program({"crack", "--language", "en", "--seed", "3", "--threads", "1"}, grouped);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, e.key + "\n" + e.prepared_text + "\n");
}

// What decrypt prints for the cryptogram through `key` in the convention of `alternative`.
std::string decrypted(const std::string& key, const QJsonObject& alternative,
                      const std::string& cryptogram) {
    std::vector<std::string> arguments{"decrypt",
                                       "--key",
                                       key,
                                       "--start",
                                       std::to_string(alternative["start"].toInt()),
                                       "--turn",
                                       alternative["turn"].toString().toStdString()};
    if (alternative["reverse"].toBool()) arguments.push_back("--reverse");
    arguments.push_back(cryptogram);
    const ProgramResult result = run_program(arguments);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return result.out;
}

std::vector<std::string> crack_arguments(const std::vector<std::string>& options,
                                         const std::string& cryptogram, bool json) {
    std::vector<std::string> arguments{"crack", "--language", "en", "--threads", "2"};
    if (json) arguments.push_back("--json");
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(cryptogram);
    return arguments;
}

QJsonObject crack_json(const std::vector<std::string>& options, const std::string& cryptogram) {
    const ProgramResult result = run_program(crack_arguments(options, cryptogram, true));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");  // the confidence is in the object, not in a warning
    QStringList fields = crack_fields;
    fields << "candidates";
    QJsonObject json;
    EXPECT_TRUE(parse_json_line(result.out, fields, json));
    return json;
}

TEST(Crack, WithoutTheSizeReportsTheLikeliestOfThoseThatFit) {
    // 144 characters are four blocks of size 3 or one of size 6.
    const Encrypted e = encrypt("3", "8",
                                "The ferry to the island left every morning at seven and the "
                                "fishermen who missed it had to wait for the noon boat by the inn");
    ASSERT_EQ(e.cryptogram.size(), 144u);
    const QJsonObject json = crack_json({}, e.cryptogram);
    EXPECT_EQ(json["size"].toInt(), 3);
    EXPECT_EQ(json["blocks"].toInt(), 4);
    EXPECT_EQ(json["key"].toString().toStdString(), e.key);
    EXPECT_EQ(json["text"].toString().toStdString(), e.prepared_text);
}

// Size 3 is searched exhaustively, so each case gives the same report on every run.
TEST(Crack, ListsEveryReadingOfTheGrilleBestFirstAsDecryptReadsIt) {
    const std::string two_blocks = "the cat sat on the mat and the dog sat on the log by the sea";
    struct Case {
        const char* name;
        Encrypted encrypted;
        std::vector<std::string> options;
        int blocks;
        int readings;
    };
    const Case cases[] = {
        {"one block, clockwise", encrypt("3", "4", "Meet me at the bridge"), {}, 1, 4},
        {"two blocks, counterclockwise and reversed",
         encrypt("3", "9", two_blocks, {"--turn", "counterclockwise", "--reverse"}),
         {"--turn", "counterclockwise", "--reverse"},
         2,
         4},
        {"two blocks, every direction and reading",
         encrypt("3", "9", two_blocks, {"--turn", "counterclockwise", "--reverse"}),
         {"--auto"},
         2,
         16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Encrypted& e = c.encrypted;
        const QJsonObject json = crack_json(c.options, e.cryptogram);
        ASSERT_EQ(json["key"].toString().toStdString(), e.key);
        EXPECT_EQ(json["blocks"].toInt(), c.blocks);
        const QJsonArray alternatives = json["alternatives"].toArray();
        ASSERT_EQ(alternatives.size(), c.readings);
        const QJsonObject first = alternatives[0].toObject();
        EXPECT_EQ(first["start"].toInt(), 0);
        EXPECT_EQ(first["turn"], json["turn"]);
        EXPECT_EQ(first["reverse"], json["reverse"]);
        EXPECT_EQ(first["text"].toString().toStdString(), e.prepared_text);
        EXPECT_EQ(first["score"].toDouble(), json["score"].toDouble());
        std::set<std::string> conventions;
        for (qsizetype i = 0; i < alternatives.size(); ++i) {
            const QJsonObject a = alternatives[i].toObject();
            EXPECT_EQ(a.keys(), alternative_fields);
            if (i > 0) {
                EXPECT_LE(a["score"].toDouble(), alternatives[i - 1].toObject()["score"].toDouble())
                    << i;
            }
            EXPECT_EQ(decrypted(e.key, a, e.cryptogram), a["text"].toString().toStdString() + "\n")
                << "start " << a["start"].toInt() << " " << a["turn"].toString().toStdString();
            conventions.insert(std::to_string(a["start"].toInt()) + ' ' +
                               a["turn"].toString().toStdString() +
                               (a["reverse"].toBool() ? " reversed" : ""));
        }
        EXPECT_EQ(conventions.size(), static_cast<std::size_t>(c.readings));
        // The reported reading is the likeliest, so it has at least an even share.
        const double confidence = json["confidence"].toDouble();
        EXPECT_GE(confidence, 1.0 / c.readings);
        EXPECT_LE(confidence, 1.0);
    }
}

// The decrypt command line at the end of a warning.
std::string decrypt_line(const std::string& warning) {
    const auto begin = warning.rfind("velmar-grille-cli decrypt ");
    if (begin == std::string::npos) return {};
    std::string line = warning.substr(begin);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    return line;
}

// The words of a command line after the program's name, which these fixtures need no quotes
// for.
std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> words;
    for (std::size_t at = line.find(' ') + 1; at > 0 && at <= line.size();) {
        const std::size_t space = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, space - at));
        at = space + 1;
    }
    return words;
}

// Random capitals, the same on every run.
std::string random_letters(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string letters;
    for (std::size_t i = 0; i < count; ++i)
        letters += static_cast<char>('A' + rng() % 26);
    return letters;
}

TEST(Crack, ALowConfidenceIsToldWithTheDecryptLineOfTheRunnerUp) {
    // How the decrypt command line gives the cryptogram and the key, within 80 columns.
    enum class Form { whole, piped, piped_without_key, without_key_or_dash };
    struct Case {
        const char* name;
        std::string cryptogram;
        std::vector<std::string> options;
        Form form;
    };
    const Case cases[] = {
        // A key of size 2, its direction and a block: the whole command fits.
        {"one block of size 2", "BCCLFXZVJITGTBSV", {}, Form::whole},
        // Every quarter turn reads the same text, so no model can tell the starts apart.
        {"four quarter turns read alike",
         encrypt("3", "2", "LOVE YOU LOVE YOU LOVE YOU LOVE YOU ").cryptogram,
         {},
         Form::piped},
        // 125 blocks of size 2: the key fits, the cryptogram is read from standard input.
        {"a long cryptogram", random_letters(2000, 17), {"--size", "2"}, Form::piped},
        // Random letters in two blocks, whose padding can only be in the second: the runner-up
        // reads almost as well.
        {"random letters, two blocks, every direction",
         "ESZYCIDPYOPUMZGDPAMNTYYAWOIXZHSDKAAAURAMVGNXAQHYOPRHLHVHYOJANRUDFUXJDXKX",
         {"--auto"},
         Form::piped_without_key},
        // Random letters, whose runner-up is read from another start, counterclockwise and
        // reversed: even '-' would make the line 81 columns long.
        {"random letters, one block, every direction",
         "DTWYUQHIXIJXCVOJOVMMYDIHKLZILZUUQEFR",
         {"--auto"},
         Form::without_key_or_dash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject json = crack_json(c.options, c.cryptogram);
        ASSERT_LT(json["confidence"].toDouble(), 0.9) << "the fixture no longer shows the warning";
        const QJsonObject runner_up = json["alternatives"].toArray()[1].toObject();
        const std::string runner_up_text = runner_up["text"].toString().toStdString();
        const std::string key = json["key"].toString().toStdString();

        const ProgramResult result = run_program(crack_arguments(c.options, c.cryptogram, false));
        EXPECT_EQ(result.exit_code, 0);
        EXPECT_EQ(result.out, key + "\n" + json["text"].toString().toStdString() + "\n");
        EXPECT_TRUE(result.err.starts_with("velmar-grille-cli: warning: confidence "))
            << result.err;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(runner_up_text.substr(0, 30)), std::string::npos) << result.err;
        const std::string line = decrypt_line(result.err);
        EXPECT_LE(line.size(), 80u) << line;
        std::vector<std::string> words = words_of(line);
        ASSERT_GE(words.size(), 3u) << result.err;
        EXPECT_EQ(words[0], "decrypt");
        EXPECT_EQ(words[1], "--key");
        const bool key_written = c.form == Form::whole || c.form == Form::piped;
        EXPECT_EQ(words[2], key_written ? key : "KEY");
        const std::string last = c.form == Form::whole                 ? c.cryptogram
                                 : c.form == Form::without_key_or_dash ? "--reverse"
                                                                       : "-";
        EXPECT_EQ(words.back(), last);
        const bool piped = c.form != Form::whole;
        EXPECT_EQ(result.err.find("pipe the cryptogram into") != std::string::npos, piped);
        EXPECT_EQ(result.err.find("KEY standing for the key found") != std::string::npos,
                  !key_written);
        // The line, with the key found for KEY and the cryptogram piped in, reads the runner-up.
        words[2] = key;
        const ProgramResult decrypted = run_program(words, piped ? c.cryptogram : "");
        EXPECT_EQ(decrypted.exit_code, 0) << decrypted.err;
        EXPECT_EQ(decrypted.out, runner_up_text + "\n") << result.err;
    }
}

// Control characters in the cryptogram are shown in the warning, never sent raw to the
// terminal, and the suggested line quotes them so that the shell reads them back: the line,
// run by the shell, reads the runner-up. A NUL cannot be in an argument: it is piped in.
TEST(Crack, AWarningShowsControlCharactersAndQuotesThemForTheShell) {
    struct Case {
        const char* name;
        std::string cryptogram;
        bool piped;
    };
    const Case cases[] = {
        {"a control character", std::string("AB\x01") + "C", false},
        {"a NUL", std::string("AB\0C", 4), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramResult report = run_program(crack_arguments({}, "-", true), c.cryptogram);
        QJsonObject json;
        QStringList fields = crack_fields;
        fields << "candidates";
        ASSERT_TRUE(parse_json_line(report.out, fields, json)) << report.out;
        ASSERT_LT(json["confidence"].toDouble(), 0.9) << "the fixture no longer shows the warning";
        const std::string runner_up =
            json["alternatives"].toArray()[1].toObject()["text"].toString().toStdString();
        const ProgramResult result = run_program(crack_arguments({}, "-", false), c.cryptogram);
        ASSERT_EQ(result.exit_code, 0) << result.err;
        for (std::size_t i = 0; i + 1 < result.err.size(); ++i)
            EXPECT_GE(static_cast<unsigned char>(result.err[i]), 0x20) << "raw byte at " << i;
        const std::string line = decrypt_line(result.err);
        ASSERT_FALSE(line.empty()) << result.err;
        EXPECT_EQ(line.ends_with(" -"), c.piped) << line;
        // bash runs the line as it stands, the program's name standing for the built one.
        const std::string folder = ::testing::TempDir();
        std::ofstream(folder + "/control-line.sh")
            << "'" << VELMAR_CLI_PATH << "'" << line.substr(std::string("velmar-grille-cli").size())
            << "\n";
        std::ofstream(folder + "/control-cryptogram", std::ios::binary) << c.cryptogram;
        const int status = std::system(("bash '" + folder + "/control-line.sh' <'" + folder +
                                        "/control-cryptogram' >'" + folder + "/control-read'")
                                           .c_str());
        ASSERT_EQ(status, 0) << line;
        std::ifstream read(folder + "/control-read", std::ios::binary);
        const std::string decrypted((std::istreambuf_iterator<char>(read)),
                                    std::istreambuf_iterator<char>());
        EXPECT_EQ(decrypted, runner_up + "\n") << line;
    }
}

TEST(Crack, AConfidentReadingWarnsNothing) {
    const Encrypted e = encrypt("3", "4", "Meet me at the bridge");
    const ProgramResult result =
        run_program({"crack", "--language", "en", "--threads", "2", e.cryptogram});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, e.key + "\n" + e.prepared_text + "\n");
    EXPECT_EQ(result.err, "");
}

TEST(Crack, BadInputIsRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message;
        std::string input = {};
    };
    const std::string too_long =
        "more than the 10,000 crack takes: crack whole blocks from its start, and decrypt the "
        "rest with the key found\n";
    const Case cases[] = {
        // Longer than crack takes: refused at once, with or without a time limit.
        {{"crack", "--language", "en", random_letters(10001, 1)},
         1,
         "the cryptogram has 10,001 characters (white space left out), " + too_long},
        {{"crack", "--time-limit", "1"},
         1,
         "the cryptogram has 1,048,576 characters (white space left out), " + too_long,
         random_letters(1 << 20, 2)},
        // Past 1 MB the rest of the stream is never read.
        {{"crack", "-"},
         1,
         "standard input holds more than 1 MB, and crack takes at most 10,000 characters (white "
         "space left out)\n",
         random_letters((1 << 20) + 1, 3)},
        {{"crack", "--language", "en", "12345678"},
         1,
         "the cryptogram holds no letters of the language 'en'"},
        // A default run blames no language the user never chose: a text of Latin filler is
        // not taken for Russian.
        {{"crack", "7A"},
         1,
         "the cryptogram has 2 characters (white space left out): no board of side 2 to 30 takes "
         "them in whole blocks of S² characters"},
        {{"crack", "A"},
         1,
         "the cryptogram has 1 character (white space left out): no board of side 2 to 30 takes "
         "them in whole blocks of S² characters"},
        {{"crack", "ABCDEFG"},
         1,
         "the cryptogram has 7 characters (white space left out): no board of side 2 to 30 takes "
         "them in whole blocks of S² characters"},
        {{"crack", "--size", "2", "ABCDEFGH"},
         1,
         "the cryptogram has 8 characters (white space left out), not a whole number of blocks of "
         "16 for size 2"},
        {{"crack", "--language", "nl", "ABCD"},
         2,
         "--language takes auto, en, de, ru, fr, es, it, pt or pl, not 'nl'."},
        {{"crack", "--threads", "0", "ABCD"},
         2,
         "--threads takes a whole number from 1 to 256, not '0'."},
        {{"crack", "--time-limit", "soon", "ABCD"},
         2,
         "--time-limit takes a number of seconds above 0, not 'soon'."},
        {{"crack", "--turn", "sideways", "ABCD"}, 2, ""},
        // U+1F600, two 16-bit units: named whole, in well-formed UTF-8.
        {{"crack", "--language", "en", "--crib", "a\xF0\x9F\x98\x80", "IEAMNBFJCOKGHLPD"},
         1,
         "the crib 'a\xF0\x9F\x98\x80' holds '\xF0\x9F\x98\x80', which is neither a letter of "
         "the language nor a word gap"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = run_program(c.arguments, c.input);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.arguments.back().substr(0, 80);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
}

// Starts the program with SIGINT blocked and sends it at once: it stays pending until the
// program is ready for it, so the test does not depend on how fast the program starts.
ProgramResult interrupted_run(const std::vector<std::string>& arguments) {
    int out[2];
    int err[2];
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGINT);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> all{VELMAR_CLI_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, VELMAR_CLI_PATH, &actions, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(out[1]);
    close(err[1]);
    kill(pid, SIGINT);
    ProgramResult result;
    auto drain = [](int fd, std::string& into) {
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
            into.append(buffer, static_cast<std::size_t>(n));
        close(fd);
    };
    drain(out[0], result.out);
    drain(err[0], result.err);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return result;
}

TEST(Crack, InterruptPrintsTheBestGrilleSoFarAndExits130) {
    const Encrypted e = encrypt("10", "5", std::string(300, 'E'));
    const ProgramResult result =
        interrupted_run({"crack", "--language", "en", "--threads", "2", e.cryptogram});
    EXPECT_EQ(result.exit_code, 130) << result.err;
    const auto line_break = result.out.find('\n');
    ASSERT_NE(line_break, std::string::npos);
    // 400 characters are a block of size 10 or four of size 5, and the stop may come while
    // either is probed: the key is of one of them.
    const std::string key = result.out.substr(0, line_break);
    EXPECT_TRUE(key.size() == 400u || key.size() == 100u) << key.size();
    EXPECT_EQ(std::count(key.begin(), key.end(), '1'), static_cast<std::ptrdiff_t>(key.size() / 4));
    // The text is what that key reads from the cryptogram.
    const ProgramResult decrypted = run_program({"decrypt", "--key", key, e.cryptogram});
    EXPECT_EQ(result.out.substr(line_break + 1), decrypted.out);
}

}  // namespace
}  // namespace velmar::cli_test
