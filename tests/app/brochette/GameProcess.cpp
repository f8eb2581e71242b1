/*
 * Composes a shell command line for the game, drains its merged output through a pipe until the
 * end, and only then collects the exit status; a second helper reads a file unchanged in binary
 * mode.
 */
#include "GameProcess.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace brochette_test {

ProcessResult RunGame(const std::string& arguments) {
    const char* dir = std::getenv("BROCHETTE_BIN_DIR");
    const std::string command = (std::filesystem::path(dir ? dir : ".") / "brochette").string() + " " + arguments + " 2>&1";
    ProcessResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    // A process that did not exit normally gives -1, as does a pipe that never opened.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace brochette_test
