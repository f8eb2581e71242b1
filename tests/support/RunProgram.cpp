#include "support/RunProgram.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

namespace testing_support {

std::string ProgramRun::LastLine() const {
    const std::string trimmed = output.substr(0, output.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
    const char* dir = std::getenv("BROCHETTE_BIN_DIR");
    const std::string command = (std::filesystem::path(dir ? dir : ".") / program).string() + " " + arguments + " 2>&1";
    ProgramRun r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testing_support
