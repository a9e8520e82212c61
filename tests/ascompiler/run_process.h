// Runs a helper program (node) for the tests without a shell and collects
// what it prints.
#pragma once

#include <string>
#include <vector>

struct SProcessResult
{
    bool started = false;
    int exitCode = -1;      // -1 when it did not exit normally (or was stopped)
    std::string out;        // standard output
    std::string err;        // standard error
};

// Runs argv[0] (searched in PATH) with the arguments; stops it after
// timeoutSeconds.
SProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutSeconds);
