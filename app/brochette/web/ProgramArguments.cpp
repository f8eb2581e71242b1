#include "ProgramArguments.h"
#include "QueryArguments.h"

#include <emscripten.h>

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> args = argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>();
    // Under node there is no page, and so no address.
    const char* query = emscripten_run_script_string("typeof location === 'undefined' ? '' : location.search");
    for (std::string& arg : ArgumentsFromQuery(query)) args.push_back(std::move(arg));
    return args;
}
