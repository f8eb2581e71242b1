// AudioManager: plays and stops the game's sounds by name, triggers haptic pulses, and owns the
// stored sound and vibration switches and their on-screen buttons.
#pragma once

#include "game/ui/Sound.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Haptics.h"

#include <string>
#include <vector>

using engine::HapticType;

class AudioManager : public engine::Component {
    ENGINE_COMPONENT(AudioManager, "AudioManager", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// The scene's AudioManager (found on first use and after a reload); never creates one.
    static AudioManager* Instance();

    std::vector<std::shared_ptr<engine::AudioClip>> themes;
    std::vector<std::shared_ptr<engine::AudioClip>> bites;
    std::vector<Sound> sounds;
    /// Entry 0 shown while sound is on, entry 1 while it is off.
    std::vector<engine::Ref<engine::GameObject>> soundButtons;
    std::vector<engine::Ref<engine::GameObject>> vibrationButtons;
    /// While false, Play does nothing.
    bool isPlayMusic = false;
    bool isVibration = false;
    /// Per level index: the eating voice is "Male" when true, "Female" otherwise.
    std::vector<bool> isMale;

    void Awake() override;
    void Start() override;

    void Play(const std::string& name);
    void Stop(const std::string& name);
    void MuteToggle(bool isOn);
    void VibrateToggle(bool isOn);
    void OnVibrate(HapticType haptic);

private:
    Sound* Find(const std::string& name);
    const std::vector<std::shared_ptr<engine::AudioClip>>* PoolOf(const std::string& name) const;
    void ToggleButton(const std::vector<engine::Ref<engine::GameObject>>& buttons, bool isZeroIndexEnable);
    static bool ReadSwitch(const char* key);

    static inline engine::Ref<AudioManager> instance;
    std::vector<std::shared_ptr<engine::AudioClip>> maleVoice;
    std::vector<std::shared_ptr<engine::AudioClip>> femaleVoice;
};
