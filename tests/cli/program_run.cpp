/*
 * Starts the program at VELMAR_CLI_PATH with three pipes as its standard streams and serves them
 * from one poll loop, so neither side can block the other on a full pipe. The loop feeds the
 * input, gathers both outputs and ends once every pipe is closed; only then is the child reaped
 * and its exit code taken. A failed system call or a run that hangs ends in an exception.
 */
#include "tests/cli/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace velmar::cli_test {

namespace {

// A run that takes longer than this has hung; the test fails instead of waiting.
constexpr int timeout_ms = 120'000;

// Reads errno, so it must follow the failed call directly, with no other call between them.
void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

std::vector<std::string> environment_with(const std::vector<std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        // The name keeps its '=', so an extra LANGUAGE=de does not replace an inherited LANG=C.
        const auto name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const auto& e : extra)
            replaced = replaced || e.starts_with(name);
        if (!replaced) result.emplace_back(text);
    }
    result.insert(result.end(), extra.begin(), extra.end());
    return result;
}

// The pointers lead into texts, which must outlive the result and stay unchanged until the spawn
// is done. The closing null ends the list, as posix_spawn expects.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

ProgramResult run_program(const std::vector<std::string>& arguments, std::string_view input,
                          const std::vector<std::string>& extra_environment) {
    // A program that exits without reading its input must not kill the test.
    std::signal(SIGPIPE, SIG_IGN);

    std::array<int, 2> in{}, out{}, err{};
    check(pipe2(in.data(), O_CLOEXEC) == 0 && pipe2(out.data(), O_CLOEXEC) == 0 &&
              pipe2(err.data(), O_CLOEXEC) == 0,
          "pipe2");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copies, so the child keeps these three while the pipe's own
    // descriptors close.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> argv_texts{VELMAR_CLI_PATH};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env_texts = environment_with(extra_environment);
    const auto argv = pointers(argv_texts);
    const auto envp = pointers(env_texts);

    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, VELMAR_CLI_PATH, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the child's ends: while it held out[1] or err[1], reading would never
    // reach the end of the output.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0) {
        // posix_spawn returns its error instead of setting errno, where check looks for it.
        errno = spawned;
        check(false, "posix_spawn " VELMAR_CLI_PATH);
    }

    int to_child = in[1];
    // A blocking write of a long input could stall while the child itself waits for its output to
    // be read.
    check(fcntl(to_child, F_SETFL, O_NONBLOCK) == 0, "fcntl");
    if (input.empty()) {
        close(to_child);
        to_child = -1;
    }

    ProgramResult result;
    std::array<std::pair<int, std::string*>, 2> readers{
        {{out[0], &result.out}, {err[0], &result.err}}};
    std::size_t written = 0;
    for (;;) {
        // Built anew each round, since a descriptor that has closed is set to -1 and left out.
        std::vector<pollfd> fds;
        for (const auto& [fd, sink] : readers)
            if (fd >= 0) fds.push_back({fd, POLLIN, 0});
        if (to_child >= 0) fds.push_back({to_child, POLLOUT, 0});
        if (fds.empty()) break;
        const int ready = poll(fds.data(), fds.size(), timeout_ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            throw std::runtime_error("velmar-grille-cli did not finish in time");
        }
        check(ready > 0, "poll");
        for (const auto& p : fds) {
            if (p.revents == 0) continue;
            if (p.fd == to_child) {
                const ssize_t n = write(to_child, input.data() + written, input.size() - written);
                // A write may take only a part; the next round goes on from here.
                if (n > 0) written += static_cast<std::size_t>(n);
                if (n < 0 && errno != EAGAIN) written = input.size();  // EPIPE: it stopped reading
                if (written == input.size()) {
                    close(to_child);
                    to_child = -1;
                }
                continue;
            }
            for (auto& [fd, sink] : readers) {
                if (fd != p.fd) continue;
                char buffer[4096];
                const ssize_t n = read(fd, buffer, sizeof buffer);
                if (n > 0) {
                    sink->append(buffer, static_cast<std::size_t>(n));
                } else {
                    // End of output or a read error; fd is a reference, so -1 takes this pipe out
                    // of the loop.
                    close(fd);
                    fd = -1;
                }
            }
        }
    }
    if (to_child >= 0) close(to_child);

    int status = 0;
    check(waitpid(pid, &status, 0) == pid, "waitpid");
    // A death by signal gets the shell's form: signal 11 gives 139.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace velmar::cli_test
