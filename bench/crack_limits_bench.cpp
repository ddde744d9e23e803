// crack on cryptograms up to its bound and far past it: how long the whole command takes with
// --time-limit 1 (an answer or a refusal) and 0.1, how long after Ctrl+C it exits, and how long the
// solver takes to return after a stop request. Prints name=value lines, each a median and a
// largest over the runs, with the count of runs.
//   crack_limits_bench [RUNS [THREADS]]
// THREADS is crack's --threads (default: crack's own, one per core). Each cryptogram is
// random capitals, or a paragraph of English repeated, as the text says.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "solver/crack.h"

extern char** environ;

namespace {

using namespace velmar;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void print(const std::string& name, const std::vector<double>& values, const char* unit) {
    std::printf("%s_median=%.3f %s\n", name.c_str(), median(values), unit);
    std::printf("%s_max=%.3f %s\n", name.c_str(), *std::max_element(values.begin(), values.end()),
                unit);
    std::printf("%s_runs=%zu\n", name.c_str(), values.size());
}

std::string random_capitals(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string letters(count, 'A');
    for (char& c : letters)
        c = static_cast<char>('A' + rng() % 26);
    return letters;
}

std::string repeated_english(std::size_t count) {
    const std::string paragraph =
        "ITWASTHEBESTOFTIMESITWASTHEWORSTOFTIMESITWASTHEAGEOFWISDOMITWASTHEAGEOFFOOLISHNESS"
        "ITWASTHEEPOCHOFBELIEFITWASTHEEPOCHOFINCREDULITYITWASTHESEASONOFLIGHTITWASTHESEASON"
        "OFDARKNESSITWASTHESPRINGOFHOPEITWASTHEWINTEROFDESPAIR";
    std::string text;
    while (text.size() < count)
        text += paragraph;
    text.resize(count);
    return text;
}

struct Outcome {
    double seconds;
    int exit_code;
    double largest_memory_mb;
};

// Runs the command line program with `input` on its standard input (from a file, as a
// redirection gives it) and its output thrown away; with `interrupt_after`, sends it SIGINT
// that many seconds after its start and times from the signal.
Outcome run_cli(const std::vector<std::string>& arguments, const std::string& input,
                double interrupt_after = -1) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("crack_limits_bench_" + std::to_string(getpid()) + ".txt");
    std::ofstream(file, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, file.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all{VELMAR_CLI_PATH};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    auto start = Clock::now();
    if (posix_spawn(&pid, VELMAR_CLI_PATH, &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "cannot start %s\n", VELMAR_CLI_PATH);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (interrupt_after >= 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(interrupt_after));
        start = Clock::now();
        kill(pid, SIGINT);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double seconds = seconds_since(start);
    std::filesystem::remove(file);
    return {seconds, WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The whole command with a time limit (1 s unless given), and its exit codes (0 an answer, 1 a
// refusal).
void time_limited(const std::string& name, const std::string& cryptogram, int runs,
                  const std::vector<std::string>& options, const std::string& limit = "1") {
    std::vector<std::string> arguments{"crack", "--time-limit", limit};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<double> seconds, memory;
    std::vector<int> codes;
    for (int run = 0; run < runs; ++run) {
        const Outcome outcome = run_cli(arguments, cryptogram);
        seconds.push_back(outcome.seconds);
        memory.push_back(outcome.largest_memory_mb);
        if (std::find(codes.begin(), codes.end(), outcome.exit_code) == codes.end())
            codes.push_back(outcome.exit_code);
    }
    print(name + "_seconds", seconds, "s");
    print(name + "_memory", memory, "MB");
    for (const int code : codes)
        std::printf("%s_exit=%d\n", name.c_str(), code);
}

// Ctrl+C half a second into the crack: the seconds to the exit, and its exit codes (130).
void interrupted(const std::string& name, const std::string& cryptogram, int runs,
                 const std::vector<std::string>& options) {
    std::vector<std::string> arguments{"crack"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<double> seconds;
    std::vector<int> codes;
    for (int run = 0; run < runs; ++run) {
        const Outcome outcome = run_cli(arguments, cryptogram, 0.5);
        seconds.push_back(outcome.seconds);
        if (std::find(codes.begin(), codes.end(), outcome.exit_code) == codes.end())
            codes.push_back(outcome.exit_code);
    }
    print(name + "_seconds", seconds, "s");
    for (const int code : codes)
        std::printf("%s_exit=%d\n", name.c_str(), code);
}

// The solver's own run, stopped half a second in: the seconds from the request to the return.
void stop_to_return(const std::string& name, const std::string& cryptogram, int runs, int threads,
                    bool automatic) {
    solver::CrackRequest request;
    request.cryptogram = std::u16string(cryptogram.begin(), cryptogram.end());
    request.limits.threads = threads;
    request.automatic = automatic;
    auto prepared = solver::CrackJob::prepare(request);
    if (const auto* message = std::get_if<std::string>(&prepared)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), message->c_str());
        std::exit(1);
    }
    const solver::CrackJob& job = std::get<solver::CrackJob>(prepared);
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        std::stop_source stop;
        solver::CrackReport report;
        Clock::time_point requested;
        std::thread search([&] { report = job.run(stop.get_token()); });
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        requested = Clock::now();
        stop.request_stop();
        search.join();
        seconds.push_back(seconds_since(requested));
        if (report.key.empty()) {
            std::fprintf(stderr, "%s: no reading after the stop\n", name.c_str());
            std::exit(1);
        }
    }
    print(name + "_seconds", seconds, "s");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int threads = argc > 2
                            ? std::max(1, std::atoi(argv[2]))
                            : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    std::vector<std::string> options;
    if (argc > 2) options = {"--threads", argv[2]};
    std::vector<std::string> automatic = options;
    automatic.push_back("--auto");

    // 10,000 characters are the longest crack takes: sizes 10 and 5; 9,972 fill only size 3
    // (and the sizes below), every key of which is tried.
    const std::string longest = random_capitals(10000, 1);
    const std::string exhaustive = random_capitals(9972, 2);
    time_limited("crack_time_limit_1_random_10k", longest, runs, options);
    time_limited("crack_time_limit_1_random_10k_auto", longest, runs, automatic);
    time_limited("crack_time_limit_1_random_9972_size_3_auto", exhaustive, runs, automatic);
    time_limited("crack_time_limit_1_english_10k", repeated_english(10000), runs, options);
    // A limit far below the command's own start and the tables' loading.
    time_limited("crack_time_limit_0.1_random_10k_auto", longest, runs, automatic, "0.1");
    time_limited("crack_time_limit_0.1_random_9972_size_3_auto", exhaustive, runs, automatic,
                 "0.1");
    // Far past the bound: refused before any work.
    time_limited("crack_time_limit_1_random_100k", random_capitals(100000, 3), runs, options);
    time_limited("crack_time_limit_1_random_1m", random_capitals(1 << 20, 4), runs, options);
    time_limited("crack_time_limit_1_english_1m", repeated_english(1 << 20), runs, options);

    interrupted("crack_interrupt_random_10k_auto", longest, runs, automatic);
    interrupted("crack_interrupt_random_9972_size_3_auto", exhaustive, runs, automatic);

    stop_to_return("solver_stop_to_return_random_10k", longest, runs, threads, false);
    stop_to_return("solver_stop_to_return_random_10k_auto", longest, runs, threads, true);
    stop_to_return("solver_stop_to_return_random_9972_size_3_auto", exhaustive, runs, threads,
                   true);
    return 0;
}
