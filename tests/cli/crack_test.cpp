// crack through the program: a cryptogram that encrypt just made comes back with its key,
// bad input is refused, and Ctrl+C prints the best grille so far with exit code 130.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <string>
#include <vector>

#include "json_line.h"
#include "program_run.h"

extern char** environ;

namespace velmar::cli_test {
namespace {

const QStringList crack_fields{"key",   "text",    "size",     "turn",       "reverse",
                               "score", "seconds", "restarts", "text_length"};

struct Encrypted {
    std::string key;
    std::string cryptogram;
    std::string prepared_text;
};

Encrypted encrypt(const std::string& size, const std::string& seed, const std::string& text) {
    const ProgramResult result =
        run_program({"encrypt", "--json", "--size", size, "--seed", seed, text});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    QJsonObject json;
    EXPECT_TRUE(parse_json_line(result.out, {"cryptogram", "key", "prepared_text", "size"}, json));
    return {json["key"].toString().toStdString(), json["cryptogram"].toString().toStdString(),
            json["prepared_text"].toString().toStdString()};
}

TEST(Crack, FindsTheKeyOfASmallGrilleAndListsTheTenBest) {
    const Encrypted e = encrypt("3", "4", "Meet me at the bridge");
    const ProgramResult result = run_program({"crack", "--json", "--threads", "2", e.cryptogram});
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
    const ProgramResult result = run_program({"crack", "--seed", "3", "--threads", "1"}, grouped);
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, e.key + "\n" + e.prepared_text + "\n");
}

TEST(Crack, BadInputIsRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
        std::string message;
    };
    const Case cases[] = {
        {{"crack", "12345678"}, 1, "the cryptogram holds no letters of the language 'en'"},
        {{"crack", "ABCDEFG"},
         1,
         "the cryptogram has 7 characters (white space left out): no board of size 1 to 15 takes "
         "them in whole blocks of 4N² characters"},
        {{"crack", "--size", "2", "ABCDEFGH"},
         1,
         "the cryptogram has 8 characters (white space left out), not a whole number of blocks of "
         "16 for size 2"},
        {{"crack", "--language", "fr", "ABCD"}, 2, "--language takes en, de or ru, not 'fr'."},
        {{"crack", "--threads", "0", "ABCD"},
         2,
         "--threads takes a whole number from 1 to 256, not '0'."},
        {{"crack", "--time-limit", "soon", "ABCD"},
         2,
         "--time-limit takes a number of seconds above 0, not 'soon'."},
        {{"crack", "--turn", "sideways", "ABCD"}, 2, ""},
        // U+1F600, two 16-bit units: named whole, in well-formed UTF-8.
        {{"crack", "--crib", "a\xF0\x9F\x98\x80", "IEAMNBFJCOKGHLPD"},
         1,
         "the crib 'a\xF0\x9F\x98\x80' holds '\xF0\x9F\x98\x80', which is neither a letter of "
         "the language nor a word gap"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = run_program(c.arguments);
        EXPECT_EQ(result.exit_code, c.exit_code) << c.arguments.back();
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
    const ProgramResult result = interrupted_run({"crack", "--threads", "2", e.cryptogram});
    EXPECT_EQ(result.exit_code, 130) << result.err;
    const auto line_break = result.out.find('\n');
    ASSERT_NE(line_break, std::string::npos);
    const std::string key = result.out.substr(0, line_break);
    EXPECT_EQ(key.size(), 400u);
    EXPECT_EQ(std::count(key.begin(), key.end(), '1'), 100);
    // The text is what that key reads from the cryptogram.
    const ProgramResult decrypted = run_program({"decrypt", "--key", key, e.cryptogram});
    EXPECT_EQ(result.out.substr(line_break + 1), decrypted.out);
}

}  // namespace
}  // namespace velmar::cli_test
