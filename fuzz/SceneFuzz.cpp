// Fuzzes a scene file: the input is the scene the game loads.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/scene.json", "", 5};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
