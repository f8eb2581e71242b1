// Runs one of the built programs (in BROCHETTE_BIN_DIR, as CTest sets it) and collects what it
// printed on both outputs and its exit code.
#pragma once

#include <functional>
#include <string>

namespace testing_support {

struct ProgramRun {
    /// The exit code; -1 when the program did not exit by itself.
    int exitCode = -1;
    /// The signal that ended the program, 0 when it exited by itself.
    int endedBySignal = 0;
    std::string output;
    /// The last line printed, without its line break.
    std::string LastLine() const;
};

/// `program` is the executable's name; `arguments` are passed through the shell as written.
ProgramRun RunProgram(const std::string& program, const std::string& arguments);

/// Runs `program` as RunProgram does and sends it `signal` once `ready()` holds (asked every
/// 20 ms, at most `patienceSeconds` long; the signal goes then in any case): for runs that are
/// ended from outside, as a system ends an app. One that has not ended a minute after the signal
/// is killed (and so reported as ended by SIGKILL).
ProgramRun RunProgramUntilSignalled(const std::string& program, const std::string& arguments, int signal,
                                    const std::function<bool()>& ready, double patienceSeconds = 120);

}  // namespace testing_support
