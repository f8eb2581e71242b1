// Fuzzes a material: the input is the material of a drawn piece whose fog follows the scene's
// global fog, as every piece of the kitchen does.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/material.json", R"({"objects": [
{"id":1,"name":"Fog","components":[{"type":"GlobalObjectFogController","fields":{"fogColor":"#ffcf9c","fogMinimalHeight":-7.0,"fogMaximalHeight":-0.3,"fogFalloff":1.6}}]},
{"id":2,"name":"Piece","components":[
 {"type":"MeshFilter","fields":{"mesh":{"shape":"box","color":"#c9d1da","size":[1.0,1.0,1.0]}}},
 {"type":"MeshRenderer","fields":{"materials":["fuzz/material.json","fuzz/material.json"]}},
 {"type":"ObjectFogController","fields":{"overridedFromGlobalController":true}}]}
]})", 5};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
