// ClipFile: reading and writing sound files through libsndfile. Clips are written as mono Ogg
// Vorbis at SAMPLE_RATE (a tenth of the size of 16-bit PCM, which matters for the page's
// download), byte-for-byte the same on every run for the same samples.
#pragma once

#include "app/sounds/Signal.h"

#include <filesystem>
#include <optional>

namespace sounds {

/// A file's samples mixed down to mono, at the file's own rate.
struct SoundFile {
    Samples samples;
    int rate = 0;  ///< Hz
};

/// Any file libsndfile reads; nothing (and a logged error) when it cannot be read.
std::optional<SoundFile> ReadSoundFile(const std::filesystem::path& path);
/// Writes samples (in [-1, 1], at SAMPLE_RATE) at the Vorbis `quality` (0 to 1); false, with a
/// logged error, when it fails.
bool WriteClip(const std::filesystem::path& path, const Samples& samples, double quality);

}  // namespace sounds
