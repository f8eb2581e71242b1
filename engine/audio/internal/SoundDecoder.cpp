/*
 * Picks a decoder by the file's first bytes and moves the whole file into it; `why` is set here
 * only when neither signature matches.
 */
#include "engine/audio/internal/SoundDecoder.h"

#include "engine/audio/internal/VorbisDecoder.h"
#include "engine/audio/internal/WavDecoder.h"

namespace engine::internal {

std::unique_ptr<SoundDecoder> OpenSoundDecoder(std::string bytes, std::string& why) {
    if (IsWavFile(bytes)) return WavDecoder::Open(std::move(bytes), why);
    if (IsOggFile(bytes)) return VorbisDecoder::Open(std::move(bytes), why);
    why = "is neither a WAV (RIFF/WAVE) nor an Ogg Vorbis file";
    return nullptr;
}

}  // namespace engine::internal
