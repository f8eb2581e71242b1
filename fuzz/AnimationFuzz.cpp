// Fuzzes an animator controller: the input plays on a blade with the objects that the game's
// clips pose below it, and its events reach the blade's slam effect. Three seconds are played,
// past the end of the game's longest clip.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/animation.json", R"({"objects": [
{"id":1,"name":"Animated","components":[
 {"type":"Animator","fields":{"controller":"fuzz/animation.json"}},
 {"type":"AudioSource","fields":{"clip":"sounds/knife_chop.ogg","volume":0.25,"playOnAwake":false}},
 {"type":"SlamEffect","fields":{"ps":2,"_ObstacleType":0,"_AudioSource":1}}]},
{"id":2,"name":"Sparks","parent":1,"components":[{"type":"ParticleSystem","fields":{"duration":0.4,"looping":false,"playOnAwake":false,"bursts":[{"time":0,"count":10}],"maxParticles":200}}]},
{"id":3,"name":"Blade","parent":1},
{"id":4,"name":"Paddle","parent":1},
{"id":5,"name":"Face","parent":1},
{"id":6,"name":"Turn","parent":5},
{"id":7,"name":"EyeL","parent":6},
{"id":8,"name":"Pupil","parent":7},
{"id":9,"name":"Mouth","parent":6}
]})", 90};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
