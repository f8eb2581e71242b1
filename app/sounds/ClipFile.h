// ClipFile: reading and writing sound files through libsndfile. Clips are written as mono
// 16-bit WAV at SAMPLE_RATE, or as Ogg Vorbis for long music; both are byte-for-byte the
// same on every run for the same samples.
#pragma once

#include "app/sounds/Signal.h"

#include <filesystem>
#include <optional>

namespace sounds {

enum class ClipFormat { Wav, OggVorbis };

/// A file's samples mixed down to mono, at the file's own rate.
struct SoundFile {
    Samples samples;
    int rate = 0;  ///< Hz
};

/// Any file libsndfile reads; nothing (and a logged error) when it cannot be read.
std::optional<SoundFile> ReadSoundFile(const std::filesystem::path& path);
/// Writes samples (in [-1, 1], at SAMPLE_RATE); false, with a logged error, when it fails.
bool WriteClip(const std::filesystem::path& path, const Samples& samples, ClipFormat format);

}  // namespace sounds
