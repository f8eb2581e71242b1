// Fuzzes the input-script parser. A script that reads is written back and must read again to the
// same text, as a recorded run does when it is replayed.
#include "engine/input/InputScript.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = engine::InputScript::Parse(text, "fuzz", error);
    if (!script) return 0;
    const std::string written = script->Format();
    const auto reread = engine::InputScript::Parse(written, "written", error);
    if (!reread || reread->Format() != written) std::abort();
    return 0;
}
