// The web page's query string as command-line arguments, so that one parser reads both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

/// What a page writes to this file shows in the browser's console.
inline constexpr std::string_view kPageConsole = "/dev/stdout";

/// "?autoplay&levels=3" -> {"--autoplay", "--levels", "3"}: a parameter without a value is a flag,
/// key=value gives "--key" and the value. Keys and values are percent-decoded, with '+' a space.
/// Empty parameters ("a&&b") are skipped; unknown keys are kept, for the parser to report. An
/// output named without a file ("?trace") writes to the page's console (kPageConsole).
std::vector<std::string> ArgumentsFromQuery(std::string_view query);
