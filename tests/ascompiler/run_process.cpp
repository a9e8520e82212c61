/*
 * Starts a program directly with fork and execvp, with no shell, and gathers its two output
 * streams through pipes until both close or the deadline passes. The child leads its own process
 * group, so a timeout can kill it together with its children. The child is then reaped and its
 * exit code returned.
 */
#include "tests/ascompiler/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

SProcessResult RunProcess(const std::vector<std::string>& argv, int timeoutSeconds)
{
    SProcessResult r;
    int outPipe[2], errPipe[2];
    if (argv.empty() || pipe2(outPipe, O_CLOEXEC) != 0) return r;
    if (pipe2(errPipe, O_CLOEXEC) != 0) { close(outPipe[0]); close(outPipe[1]); return r; }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The copies made by dup2 stay open across exec, while the O_CLOEXEC originals close.
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        setpgid(0, 0);   // its own group, so a timeout stops its children too
        execvp(args[0], args.data());
        _exit(127);
    }
    // If the parent kept these write ends, the reads would never see end of file.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) { close(outPipe[0]); close(errPipe[0]); return r; }
    r.started = true;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    bool timedOut = false;
    while (open > 0) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) { timedOut = true; break; }
        if (poll(fds, 2, int(left)) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // A finished stream has fd -1, which poll skips.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) (i == 0 ? r.out : r.err).append(buf, size_t(n));
            else { close(fds[i].fd); fds[i].fd = -1; --open; }
        }
    }
    // The negative pid addresses the whole group.
    if (timedOut) kill(-pid, SIGKILL);
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    waitpid(pid, &status, 0);
    r.exitCode = (!timedOut && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return r;
}
