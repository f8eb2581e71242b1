// Fuzzes a mesh file: the input is the mesh of two drawn pieces, one with a collider.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/mesh.json", R"({"objects": [
{"id":1,"name":"Piece","components":[
 {"type":"MeshFilter","fields":{"mesh":"fuzz/mesh.json"}},
 {"type":"MeshRenderer","fields":{"materials":["materials/environment.json"]}},
 {"type":"BoxCollider","fields":{"size":[6.0,0.5,4.0],"center":[0.0,-0.25,0.0]}}]},
{"id":2,"name":"Piece","position":[0.0,0.0,4.0],"components":[
 {"type":"MeshFilter","fields":{"mesh":"fuzz/mesh.json"}},
 {"type":"MeshRenderer","fields":{"materials":["materials/character.json"]}}]}
]})", 5};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
