/*
 * Encodes clips to mono Ogg Vorbis in two passes, and reads sound files back as mono. Writing
 * first lets libsndfile encode to the path, then loads the finished file into memory, gives its
 * stream a fixed serial number and writes the bytes back. The second pass needs the first one's
 * file complete and closed, so it is skipped when encoding fails. Failures are logged where they
 * occur and reach the caller as false or an empty optional.
 */
#include "app/sounds/ClipFile.h"

#include "app/sounds/internal/OggPages.h"

#include "engine/core/Log.h"

#include <sndfile.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace sounds {

namespace {

// Any fixed value does; this one spells "BRCH".
constexpr uint32_t OGG_SERIAL = 0x48435242u;
// With a null `file`, sf_strerror describes the last failed open, which is why callers without a
// handle can still use this.
void LogFileError(const std::filesystem::path& path, const char* what, SNDFILE* file) {
    engine::Log::Error(fmt::format("Sound file '{}': {} ({})", path.string(), what, sf_strerror(file)));
}

bool WriteVorbis(const std::filesystem::path& path, const Samples& samples, double quality) {
    SF_INFO info{};
    info.samplerate = SAMPLE_RATE;
    info.channels = 1;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        LogFileError(path, "cannot be created", nullptr);
        return false;
    }
    // The quality has to be set before the first samples are written, as the encoder is set up by
    // then.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const sf_count_t written = sf_write_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    const bool complete = written == static_cast<sf_count_t>(samples.size());
    if (!complete) {
        // Logged before the handle is closed, because the message is read from it.
        LogFileError(path, "was not fully written", file);
    }
    sf_close(file);
    return complete;
}

// Takes in the whole file because the serial number stands in the header of each Ogg page, not
// just once at the start.
bool FixOggSerial(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    if (!internal::SetOggSerialNumber(bytes, OGG_SERIAL)) {
        engine::Log::Error(fmt::format("Sound file '{}': not a well-formed Ogg stream", path.string()));
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        engine::Log::Error(fmt::format("Sound file '{}': cannot be rewritten", path.string()));
        return false;
    }
    return true;
}

}  // namespace

std::optional<SoundFile> ReadSoundFile(const std::filesystem::path& path) {
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        LogFileError(path, "cannot be read", nullptr);
        return std::nullopt;
    }
    std::vector<float> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    // Counts whole frames, not single values. The result is sized by what was really read, so a
    // file shorter than its header claims yields a shorter clip, not trailing silence.
    const sf_count_t frames = sf_readf_float(file, interleaved.data(), info.frames);
    sf_close(file);
    SoundFile result{Samples(static_cast<size_t>(frames), 0.0f), info.samplerate};
    for (size_t frame = 0; frame < result.samples.size(); ++frame) {
        for (int channel = 0; channel < info.channels; ++channel) {
            // In a stereo file, frame 5 lies at indices 10 and 11; values 0.8 and 0.2 there
            // average to 0.5.
            result.samples[frame] += interleaved[frame * static_cast<size_t>(info.channels) + static_cast<size_t>(channel)];
        }
        result.samples[frame] /= static_cast<float>(info.channels);
    }
    return result;
}

bool WriteClip(const std::filesystem::path& path, const Samples& samples, double quality) {
    return WriteVorbis(path, samples, quality) && FixOggSerial(path);
}

}  // namespace sounds
