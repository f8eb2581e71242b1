#include "utilities/internal/ConstantTimeEquals.h"

#include <cstddef>

namespace TALVOR::internal {

bool ConstantTimeEquals(std::string_view typed, std::string_view secret) {
    // Volatile so that the compiler cannot turn the accumulation into an early exit.
    volatile unsigned char difference = typed.size() == secret.size() ? 0 : 1;
    for (size_t i = 0; i < typed.size(); ++i) {
        // Wrapping over the secret keeps every step the same work, whatever the lengths.
        const unsigned char expected = secret.empty() ? 0 : static_cast<unsigned char>(secret[i % secret.size()]);
        difference = difference | (static_cast<unsigned char>(typed[i]) ^ expected);
    }
    return difference == 0;
}

}  // namespace TALVOR::internal
