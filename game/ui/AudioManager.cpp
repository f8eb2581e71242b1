/*
 * Plays sounds by name, each through its own AudioSource, and keeps the sound and vibration
 * switches in PlayerPrefs. Awake creates the sources and restores both switches, which must happen
 * before Start asks for the theme. Play finds the entry in sounds and, for four special names,
 * first swaps in a random clip from a pool. The toggles save the choice and apply it to the
 * buttons and the engine.
 */
#include "game/ui/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/ReflectionImpl.h"

using namespace engine;

void Sound::Reflect(TypeBuilder& t) {
    t.Field("name", &Sound::name);
    t.Field("clip", &Sound::clip);
    t.Field("volume", &Sound::volume);
    t.Field("pitch", &Sound::pitch);
    t.Field("loop", &Sound::loop);
}

namespace {
// Players' saved choices are stored under these keys; after a rename the old choice is no longer
// found and the switch reads as on.
constexpr const char* kMusicKey = "IsPlayMusic";
constexpr const char* kVibrationKey = "IsVibration";
}  // namespace

void AudioManager::Reflect(TypeBuilder& t) {
    t.Field("themes", &AudioManager::themes);
    t.Field("bites", &AudioManager::bites);
    t.Field("maleVoice", &AudioManager::maleVoice);
    t.Field("femaleVoice", &AudioManager::femaleVoice);
    t.Field("sounds", &AudioManager::sounds);
    t.Field("soundButtons", &AudioManager::soundButtons);
    t.Field("vibrationButtons", &AudioManager::vibrationButtons);
    t.Field("isMale", &AudioManager::isMale);
    t.Method("Play", &AudioManager::Play);
    t.Method("Stop", &AudioManager::Stop);
    t.Method("MuteToggle", &AudioManager::MuteToggle);
    t.Method("VibrateToggle", &AudioManager::VibrateToggle);
}

AudioManager* AudioManager::Instance() {
    // The reference is empty before first use and after the manager is destroyed, and then the
    // scene is searched again. The result is null if that finds none.
    if (AudioManager* live = instance.Get()) return live;
    instance = FindObjectOfType<AudioManager>();
    return instance.Get();
}

// A missing key defaults to 1, so both switches start on; a stored value other than 1 reads as
// off.
bool AudioManager::ReadSwitch(const char* key) { return PlayerPrefs::GetInt(key, 1) == 1; }

void AudioManager::Awake() {
    // Taken by reference, because the new source is stored back into the entry for Play and Stop.
    for (Sound& s : sounds) {
        auto* source = gameObject().AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(s.clip);
        source->SetVolume(s.volume);
        source->SetPitch(s.pitch);
        source->SetLoop(s.loop);
        s.source = source;
    }
    isPlayMusic = ReadSwitch(kMusicKey);
    AudioListener::SetVolume(isPlayMusic ? 1.0f : 0.0f);
    ToggleButton(soundButtons, isPlayMusic);
    isVibration = ReadSwitch(kVibrationKey);
    ToggleButton(vibrationButtons, isVibration);
    Haptics::SetActive(isVibration);
}

void AudioManager::Start() {
    // Without themes the call is skipped, which avoids the empty-pool error in Play.
    if (!themes.empty()) Play("Theme");
}

// The first entry wins if a name occurs twice. The pointer leads into the sounds vector and is
// invalid once that vector reallocates.
Sound* AudioManager::Find(const std::string& name) {
    for (Sound& s : sounds)
        if (s.name == name) return &s;
    Log::Error("There is no sound named " + name + ".");
    return nullptr;
}

// Null means the sound keeps its own clip, which differs from a pool that exists but is empty. A
// pooled name still needs an entry in sounds, as that supplies the source.
const std::vector<std::shared_ptr<AudioClip>>* AudioManager::PoolOf(const std::string& name) const {
    if (name == "Theme") return &themes;
    if (name == "Bites") return &bites;
    if (name == "Male") return &maleVoice;
    if (name == "Female") return &femaleVoice;
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    // This switch silences effects and voices as well as music, and it returns before the lookup,
    // so an unknown name is not logged while sound is off.
    if (!isPlayMusic) return;
    Sound* s = Find(name);
    if (!s || !s->source) return;
    if (const auto* pool = PoolOf(name)) {
        if (pool->empty()) {
            Log::Error("The clip pool of " + name + " is empty.");
            return;
        }
        // With 3 clips the call is Range(0, 3), and the usable picks are 0, 1 and 2.
        const int pick = Engine::Current().random().Range(0, static_cast<int>(pool->size()));
        s->source->SetClip((*pool)[static_cast<size_t>(pick)]);
    }
    s->source->Play();
}

void AudioManager::Stop(const std::string& name) {
    Sound* s = Find(name);
    if (s && s->source) s->source->Stop();
}

void AudioManager::MuteToggle(bool isOn) {
    PlayerPrefs::SetInt(kMusicKey, isOn ? 1 : 0);
    PlayerPrefs::RequestSave();
    ToggleButton(soundButtons, isOn);
    isPlayMusic = isOn;
    AudioListener::SetVolume(isOn ? 1.0f : 0.0f);
    // Pausing holds sounds that are playing at their position, so switching back on continues
    // them.
    AudioListener::SetPause(!isOn);
}

void AudioManager::VibrateToggle(bool isOn) {
    PlayerPrefs::SetInt(kVibrationKey, isOn ? 1 : 0);
    PlayerPrefs::RequestSave();
    ToggleButton(vibrationButtons, isOn);
    Haptics::SetActive(isOn);
}

void AudioManager::OnVibrate(HapticType haptic) { Haptics::Play(haptic); }

// Shows button 0 for on and button 1 for off. If either is missing, neither changes, but the
// callers still apply the setting itself.
void AudioManager::ToggleButton(const std::vector<Ref<GameObject>>& buttons, bool isZeroIndexEnable) {
    if (buttons.size() < 2 || !buttons[0] || !buttons[1]) {
        Log::Error("AudioManager: a switch needs two buttons.");
        return;
    }
    buttons[0]->SetActive(isZeroIndexEnable);
    buttons[1]->SetActive(!isZeroIndexEnable);
}
