/*
 * Starts a program through posix_spawn with the invocation's arguments, its extra environment
 * ahead of the test's own, and three close-on-exec pipes for standard input, output and error. One
 * poll loop then drives those pipes until every end is closed. Input goes in pieces of at most
 * PIPE_BUF while output and error are read as they arrive, so neither side can stall on a full
 * pipe. Only after all three pipes close does it reap the child and turn its status into an exit
 * code, or -1 when the program did not exit normally.
 */
#include "command_runner.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cli_test {
namespace {

// Both ends are opened close-on-exec, so the child keeps only the copies that dup2 puts on 0, 1
// and 2. A write end left open in the child would keep the parent's reads from ever seeing end of
// file.
struct Pipe {
    int read = -1;
    int write = -1;

    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        read = ends[0];
        write = ends[1];
    }
};

// Builds the null-terminated pointer arrays that argv and envp need. The pointers point into the
// given strings, so those strings must stay alive and unchanged while the arrays are used.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Outcome Run(const Invocation& invocation) {
    std::vector<std::string> arguments{invocation.program};
    arguments.insert(arguments.end(), invocation.arguments.begin(), invocation.arguments.end());
    std::vector<std::string> environment(invocation.environment);
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable); // the first of a name wins
    std::vector<char*> argv = Pointers(arguments);
    std::vector<char*> envp = Pointers(environment);

    // A program that ends before it reads all its input must not end the
    // test with SIGPIPE; the program itself gets the default back.
    std::signal(SIGPIPE, SIG_IGN);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // An ignored signal stays ignored across exec, so SIGPIPE goes in the spawn's default set to
    // undo the ignore above for the child only.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    Pipe in, out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    // With errorsWithOutput, descriptors 1 and 2 share one pipe, so their writes arrive in the
    // order made; the unused error pipe is closed below and reads end of file at once.
    posix_spawn_file_actions_adddup2(&actions, invocation.errorsWithOutput ? out.write : err.write,
                                     STDERR_FILENO);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // The parent drops the child's ends whether or not the spawn succeeded; only once the child is
    // the sole writer can a read return end of file.
    for (const int end : {in.read, out.write, err.write})
        close(end);
    if (spawned != 0)
        throw std::runtime_error(std::string("cannot start ") + argv[0] + ": " +
                                 std::strerror(spawned));

    // Feeds standard input while draining both outputs, so that no pipe
    // fills up and stalls the program.
    Outcome outcome;
    std::size_t written = 0;
    int input = in.write;
    // Empty input closes standard input at once, so the program reads end of file; poll skips an
    // entry whose descriptor is -1.
    if (invocation.input.empty()) {
        close(input);
        input = -1;
    }
    std::array<pollfd, 3> polls{
        {{input, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}}};
    std::array<std::string*, 3> sinks{nullptr, &outcome.out, &outcome.err};
    while (polls[0].fd >= 0 || polls[1].fd >= 0 || polls[2].fd >= 0) {
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR)
            throw std::runtime_error("poll failed");
        if (polls[0].fd >= 0 && polls[0].revents) {
            // No more than the pipe surely takes: a longer write would wait
            // for a program that may be waiting for us to read its output.
            const ssize_t n =
                write(polls[0].fd, invocation.input.data() + written,
                      std::min<std::size_t>(invocation.input.size() - written, PIPE_BUF));
            // With SIGPIPE ignored, writing to a program that has closed its input fails instead
            // of killing the test; a failure or the last byte closes the input end.
            written += n > 0 ? static_cast<std::size_t>(n) : 0;
            if (n < 0 || written == invocation.input.size()) {
                close(polls[0].fd);
                polls[0].fd = -1;
            }
        }
        for (std::size_t k = 1; k < polls.size(); ++k) {
            if (polls[k].fd < 0 || !polls[k].revents)
                continue;
            char buffer[65536];
            const ssize_t n = read(polls[k].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[k]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(polls[k].fd);
                polls[k].fd = -1;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives -1, the same value an Outcome holds before a run.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

} // namespace cli_test
