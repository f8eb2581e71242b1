// brochette: the game. In a window by default; --headless runs it at a fixed step without one.
#include "GameRun.h"
#include "Options.h"
#include "ProgramArguments.h"
#include "QuitSignals.h"

int main(int argc, char** argv) {
    const auto programStart = BenchReport::Clock::now();
    CatchQuitSignals();
    int exitCode = kExitOk;
    auto options = ParseOptions(ProgramArguments(argc, argv), exitCode);
    if (!options) return exitCode;
    return GameRun(std::move(*options), programStart).Run();
}
