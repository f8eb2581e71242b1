// Fuzzes a template: the input is instanced twice under a level, once with overrides, as the
// scene instances its ingredients and hazards.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/template.json", R"({"objects": [
{"id":1,"name":"Level"},
{"id":2,"name":"Piece","parent":1,"prefab":"fuzz/template.json","position":[0.0,1.2,15.0],"rotation":[0.0,180.0,0.0]},
{"id":3,"name":"Piece","parent":1,"prefab":"fuzz/template.json","position":[1.0,0.0,20.0],
 "overrides":{"Fork":{"maxDistance":3.7,"moveValue":1.0,"horizontalDirection":-1,"rayDirection":1},"Obstacles":{"_ObstacleType":2}}}
]})", 5};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
