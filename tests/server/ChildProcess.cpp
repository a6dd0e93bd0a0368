/*
 * Starts programs through fork and exec and reads what they write through a pipe. RunToEnd
 * collects both output streams and waits for the end, while ChildProcess keeps the program running
 * and hands out its stderr by lines.
 */
#include "ChildProcess.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

// The pointers refer to the strings in `argv`, which must outlive the result; execvp needs the
// closing null.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const std::string& argument : argv) {
        pointers.push_back(const_cast<char*>(argument.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// Forks `argv` with stdout and stderr on a new pipe; returns the child and the read end.
std::pair<pid_t, int> Spawn(const std::vector<std::string>& argv, bool stdoutToo) {
    int pipe[2];
    // Both ends close on exec, while the copies made by dup2 stay open. No stray write end in the
    // child then delays end of file.
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Built before the fork, because allocating in the child of a threaded process could deadlock.
    std::vector<char*> pointers = ArgvOf(argv);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe[1], STDERR_FILENO);
        if (stdoutToo) {
            ::dup2(pipe[1], STDOUT_FILENO);
        }
        ::execvp(pointers[0], pointers.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        throw std::runtime_error("fork failed");
    }
    return {pid, pipe[0]};
}

}  // namespace

int RunToEnd(const std::vector<std::string>& argv, std::string& output) {
    const auto [pid, out] = Spawn(argv, true);
    char buffer[4096];
    ssize_t got = 0;
    // Reading to end of file comes before waiting; a child blocked on a full pipe would never
    // exit.
    while ((got = ::read(out, buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Death by a signal becomes 128 plus its number, as in a shell: signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    std::tie(pid_, stderr_) = Spawn(argv, false);
}

ChildProcess::~ChildProcess() {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    ::close(stderr_);
}

std::string ChildProcess::AwaitLine(const std::string& prefix, std::chrono::milliseconds limit,
                                    std::string& seen) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Lines already buffered are served first, and those after a match stay for the next call.
        for (std::size_t end = pending_.find('\n'); end != std::string::npos;
             end = pending_.find('\n')) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            seen += line + "\n";
            if (line.starts_with(prefix)) {
                return line;
            }
        }
        // The limit covers the whole call, so each wait gets only the time left.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{stderr_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return {};
        }
        char buffer[4096];
        const ssize_t got = ::read(stderr_, buffer, sizeof buffer);
        if (got <= 0) {
            return {};
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
}
