/*
 * Splits the query at each '&', then each parameter at its first '=', and appends the pieces to
 * one flat argument list. Percent-decoding comes after the splitting, so an encoded '&' or '='
 * stays inside its key or value. The text is consumed from the front until nothing is left.
 */
#include "QueryArguments.h"

#include <optional>

namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

/// A '%' that is not followed by two hex digits stays as it is, as browsers leave it.
std::string PercentDecoded(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const std::optional<int> high = HexDigit(text[i + 1]);
            const std::optional<int> low = HexDigit(text[i + 2]);
            if (high && low) {
                // For "%2F" the digits 2 and 15 give 2 * 16 + 15 = 47, a '/'; the extra step of 2
                // passes both digits.
                decoded += static_cast<char>(*high * 16 + *low);
                i += 2;
                continue;
            }
        }
        decoded += text[i] == '+' ? ' ' : text[i];
    }
    return decoded;
}

/// The outputs that a page without a value for them writes to its console.
bool IsOutput(std::string_view option) { return option == "--log" || option == "--trace" || option == "--record"; }

}  // namespace

std::vector<std::string> ArgumentsFromQuery(std::string_view query) {
    if (query.starts_with("?")) query.remove_prefix(1);
    std::vector<std::string> args;
    while (!query.empty()) {
        const size_t ampersand = query.find('&');
        const std::string_view parameter = query.substr(0, ampersand);
        // Without the npos case, npos + 1 would wrap to 0, nothing would be removed and the loop
        // would not end.
        query.remove_prefix(ampersand == std::string_view::npos ? query.size() : ampersand + 1);
        if (parameter.empty()) continue;
        const size_t equals = parameter.find('=');
        args.push_back("--" + PercentDecoded(parameter.substr(0, equals)));
        // "log=" still has its '=', so it gives an empty value and not the console.
        if (equals != std::string_view::npos) args.push_back(PercentDecoded(parameter.substr(equals + 1)));
        else if (IsOutput(args.back())) args.push_back(std::string(kPageConsole));
    }
    return args;
}
