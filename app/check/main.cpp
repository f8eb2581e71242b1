// brochette-check: checks a scene's content folder against what the game's code relies on.
// Prints one line per broken rule and a summary; exits 0 when nothing broke, 1 otherwise and 2
// for a bad argument.
#include "app/check/ContentCheck.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace {
constexpr int EXIT_PASSED = 0;
constexpr int EXIT_BROKEN = 1;
constexpr int EXIT_BAD_ARGUMENT = 2;
}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"brochette-check: loads the scene in the game and checks every rule the code relies on."};
    std::string folder = engine::BuiltInContentDir().string();
    app.add_option("content", folder, "the scene's content folder (default: the built-in content)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "brochette-check: %s\n", e.what());
        return EXIT_BAD_ARGUMENT;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "brochette-check: %s is not a folder\n", folder.c_str());
        return EXIT_BAD_ARGUMENT;
    }
    const check::CheckReport report = check::CheckContent({.contentDir = folder});
    for (const check::Finding& f : report.findings) std::printf("%s\n", f.Line().c_str());
    std::printf("%s\n", report.summary.c_str());
    return report.passed() ? EXIT_PASSED : EXIT_BROKEN;
}
