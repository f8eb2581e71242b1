// ConstantTimeEquals: compares a typed secret with the stored one in a time that depends only on
// the typed text's length, which the typist knows already: no early exit at the first differing
// character, and the stored secret's length enters only as a final flag.
#pragma once

#include <string_view>

namespace TALVOR::internal {

bool ConstantTimeEquals(std::string_view typed, std::string_view secret);

}  // namespace TALVOR::internal
