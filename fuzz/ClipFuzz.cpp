// Fuzzes a sound clip, WAV or Ogg Vorbis (the decoder is chosen by the first bytes, whatever the
// file's name): the input is the clip of a source that plays on awake.
#include "LoadedInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::InputKind kind{"fuzz/clip.wav", R"({"objects": [
{"id":1,"name":"Speaker","components":[
 {"type":"AudioSource","fields":{"clip":"fuzz/clip.wav","loop":true}}]}
]})", 5};
    fuzz::LoadInput(kind, data, size);
    return 0;
}
