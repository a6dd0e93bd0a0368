#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// Runs `argv` (no shell) to its end; returns its exit status and fills `output` with what it
// wrote to stdout and stderr.
int RunToEnd(const std::vector<std::string>& argv, std::string& output);

// A program started in the background with its stderr read line by line; stopped (SIGTERM,
// then waited for) when the guard goes.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The first line of stderr that starts with `prefix`, waiting up to `limit`; empty when
    // none came (the program ended or took too long). `seen` gets every line read.
    std::string AwaitLine(const std::string& prefix, std::chrono::milliseconds limit,
                          std::string& seen);

private:
    pid_t pid_ = -1;
    int stderr_ = -1;
    std::string pending_;
};
