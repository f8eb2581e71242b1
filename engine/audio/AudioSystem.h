// AudioSystem: the engine-wide side of sound. It owns the output device, keeps the master
// volume and the global pause (both outlast scene loads, as the engine does), follows the
// playback position of every sounding source by game time, tells observers which sounds start
// and stop, and keeps the output told where the listener and the sounding positional sources are.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class AudioListener;
class AudioSource;

enum class PlaybackEventKind {
    Played,   ///< started from the beginning
    Stopped,  ///< cut off by Stop, a clip change or the source going away
    Ended,    ///< a non-looping clip played to its end
};

/// Told of each start and stop; the source still holds the clip concerned.
using PlaybackObserver = std::function<void(PlaybackEventKind kind, const AudioSource& source)>;

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);

    /// The current engine's audio system; nullptr, after one error line per engine, when it has none.
    static AudioSystem* Current();

    AudioDevice& device() { return *device_; }

    /// The listener's gain over every source, 0..1 (clamped).
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    /// While true every source holds still: nothing is heard and no playback position advances.
    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    /// Returns an id for RemoveObserver.
    int AddObserver(PlaybackObserver observer);
    void RemoveObserver(int id);

    /// Where positional sources are heard from: the listener's place, else the world's origin.
    Vector3 listenerPosition() const;

    /// Advances the sounding sources by the frame's unscaled time.
    void BeginFrame() override;
    /// Hands the places of the frame, once everything has moved, to the output.
    void AfterLateUpdate() override;

    // ---- used by AudioListener ----
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

    // ---- used by AudioSource ----
    /// Follows the source's playback position until it ends, stops or pauses.
    void Track(AudioSource& source);
    void Notify(PlaybackEventKind kind, const AudioSource& source);

private:
    std::unique_ptr<AudioDevice> device_;
    float masterVolume_ = 1;
    bool paused_ = false;
    std::vector<Ref<AudioSource>> sounding_;
    std::vector<Ref<AudioListener>> listeners_;  // in the order enabled; the first is heard
    struct Pose {
        Vector3 position{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0};
        bool operator==(const Pose&) const = default;
    } sentListener_;
    std::vector<std::pair<int, PlaybackObserver>> observers_;
    int lastObserver_ = 0;
};

}  // namespace engine
