// Runs one of the built programs (in BROCHETTE_BIN_DIR, as CTest sets it) and collects what it
// printed on both outputs and its exit code.
#pragma once

#include <string>

namespace testing_support {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
    /// The last line printed, without its line break.
    std::string LastLine() const;
};

/// `program` is the executable's name; `arguments` are passed through the shell as written.
ProgramRun RunProgram(const std::string& program, const std::string& arguments);

}  // namespace testing_support
