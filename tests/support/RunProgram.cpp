/*
 * Runs a program through the shell and returns its output, standard error included, with its exit
 * code or the signal that ended it. RunProgram reads a pipe until it closes and then collects the
 * status. RunProgramUntilSignalled writes the output to a temporary file instead, so that the
 * parent is free to poll the child and signal it.
 */
#include "support/RunProgram.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support {

// Trailing newlines are cut first: "a\nb\n\n" gives "b". With no other character the search
// returns npos, npos + 1 wraps to 0, and the result is empty.
std::string ProgramRun::LastLine() const {
    const std::string trimmed = output.substr(0, output.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

namespace {
std::string ProgramPath(const std::string& program) {
    const char* dir = std::getenv("BROCHETTE_BIN_DIR");
    return (std::filesystem::path(dir ? dir : ".") / program).string();
}
}  // namespace

ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
    // The shell splits and expands `arguments`, so a caller has to quote what must stay together.
    const std::string command = ProgramPath(program) + " " + arguments + " 2>&1";
    ProgramRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.endedBySignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return r;
}

ProgramRun RunProgramUntilSignalled(const std::string& program, const std::string& arguments, int signal,
                                    const std::function<bool()>& ready, double patienceSeconds) {
    ProgramRun r;
    char outputName[] = "/tmp/brochette-program-output-XXXXXX";
    // mkstemp writes the chosen name over the X's, so the name has to be a writable array.
    const int output = ::mkstemp(outputName);
    if (output < 0) return r;
    // `exec`, so that the signal reaches the program itself rather than the shell.
    const std::string command = "exec " + ProgramPath(program) + " " + arguments;
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(output, STDOUT_FILENO);
        ::dup2(output, STDERR_FILENO);
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output);
    if (child > 0) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(patienceSeconds);
        int status = 0;
        pid_t ended = 0;
        // waitpid returns 0 while the child runs. It is asked first, so `ready` is not called once
        // the child has ended.
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && !ready() &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Reached when `ready` said yes and also when patience ran out; either way the child is
        // signalled.
        if (ended == 0) {
            ::kill(child, signal);
            // A program that does not end on the signal is ended for good, after a while.
            const auto stopWaiting = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < stopWaiting)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (ended == 0) {
                ::kill(child, SIGKILL);
                // SIGKILL cannot be caught, so this wait may block; it also reaps the child.
                ended = ::waitpid(child, &status, 0);
            }
        }
        if (ended == child) {
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.endedBySignal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        }
    }
    // Read only after the wait for the child, so the output it wrote up to its end is included.
    std::stringstream text;
    text << std::ifstream(outputName).rdbuf();
    r.output = text.str();
    std::filesystem::remove(outputName);
    return r;
}

}  // namespace testing_support
