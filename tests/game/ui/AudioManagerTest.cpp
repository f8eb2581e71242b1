/*
 * Checks the audio manager in a loaded game scene: its stored sound and vibration switches, the
 * voice made for each sound entry, and the gating of play, stop and haptics. The switches are read
 * from the player preferences at load and written back when their buttons are tapped. Sounds and
 * haptics are judged by what the engine recorded, so a refused call shows as a missing record.
 */
#include "support/game/GameFixture.h"

#include "game/ui/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

using namespace game_test;
using engine::LogLevel;

namespace {

struct Audio : ::testing::Test {
    FixtureIds ids;
    GameContext ctx;
    void Load() { ASSERT_TRUE(ctx.Load(MakeGameScene({}, ids))); }
    // Needs a loaded scene, since the instance is dereferenced unchecked.
    AudioManager& Am() { return *AudioManager::Instance(); }
    bool Shown(const std::string& name) { return ctx.Find(name) != nullptr; }
};

}  // namespace

TEST_F(Audio, StoredSwitchesReadAsOnOnlyWhenExactlyOne) {
    struct Case {
        std::optional<int> stored;
        bool on;
    };
    // An absent key counts as on. The values 2 and -1 are off, which rules out a plain non-zero
    // test.
    const Case cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        GameContext run;
        // Written before the scene loads, because the checks straight after the load expect the
        // values to have been read.
        if (c.stored) {
            engine::PlayerPrefs::SetInt("IsPlayMusic", *c.stored);
            engine::PlayerPrefs::SetInt("IsVibration", *c.stored);
        }
        ASSERT_TRUE(run.Load(MakeGameScene({}, ids)));
        AudioManager& am = *AudioManager::Instance();
        const std::string label = c.stored ? std::to_string(*c.stored) : "absent";
        EXPECT_EQ(am.isPlayMusic, c.on) << label;
        EXPECT_EQ(am.isVibration, c.on) << label;
        EXPECT_EQ(engine::AudioListener::volume(), c.on ? 1.0f : 0.0f) << label;
        EXPECT_EQ(engine::Haptics::active(), c.on) << label;
        EXPECT_EQ(run.Find("soundOnButton") != nullptr, c.on) << label;
        EXPECT_EQ(run.Find("soundOffButton") != nullptr, !c.on) << label;
        EXPECT_EQ(run.Find("vibrationOnButton") != nullptr, c.on) << label;
        run.StepFrames(1);
        EXPECT_EQ(run.sounds().Count("Theme"), c.on ? 1 : 0) << "the theme starts at scene start only with sound on";
    }
}

TEST_F(Audio, EveryEntryHasItsOwnVoiceOnTheManager) {
    Load();
    // One source for each entry, so two different sounds can play at once without sharing a voice.
    EXPECT_EQ(ctx.Find("AudioManager")->GetComponents<engine::AudioSource>().size(), Am().sounds.size());
    for (const Sound& s : Am().sounds) {
        ASSERT_TRUE(s.source) << s.name;
        EXPECT_FALSE(s.source->playOnAwake());
        EXPECT_EQ(s.source->loop(), s.loop);
    }
}

TEST_F(Audio, PlayIsGatedBySoundStopIsNot) {
    Load();
    // Lets the theme start, so the count of 1 at the end belongs to this start alone.
    ctx.StepFrames(1);
    Am().Play("Burn");
    ASSERT_EQ(ctx.sounds().Count("Burn"), 1);
    ctx.Tap("soundOnButton");  // switches sound off
    EXPECT_FALSE(Am().isPlayMusic);
    // The default passed is 1, so reading 0 proves that the switch was really stored.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsPlayMusic", 1), 0);
    EXPECT_TRUE(engine::AudioListener::pause());
    EXPECT_TRUE(Shown("soundOffButton"));
    Am().Play("Button");
    EXPECT_EQ(ctx.sounds().Count("Button"), 0);
    // Sent while sound is off: it must still get through, or a sound begun earlier would be left
    // running.
    Am().Stop("Burn");
    EXPECT_EQ(std::count(ctx.sounds().stopped.begin(), ctx.sounds().stopped.end(), "Burn"), 1);
    ctx.Tap("soundOffButton");
    EXPECT_FALSE(engine::AudioListener::pause());
    Am().Play("Button");
    EXPECT_EQ(ctx.sounds().Count("Button"), 1);
    EXPECT_EQ(ctx.sounds().Count("Theme"), 1) << "switching on does not start the theme again";
}

TEST_F(Audio, PooledNamesDrawFromTheirPoolAndRestartTheOneVoice) {
    Load();
    Sound* bites = nullptr;
    for (Sound& s : Am().sounds)
        if (s.name == "Bites") bites = &s;
    ASSERT_NE(bites, nullptr);
    std::set<std::string> drawn;
    // If the three clips are equally likely, thirty draws miss one of them about once in 60,000
    // runs, so the exact comparison below holds in practice.
    for (int i = 0; i < 30; ++i) {
        Am().Play("Bites");
        // Read after Play, because each draw puts its clip into the same voice.
        drawn.insert(bites->source->clip()->assetPath());
        EXPECT_TRUE(bites->source->isPlaying());
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"sounds/bite_1.ogg", "sounds/bite_2.ogg", "sounds/bite_3.ogg"}));
    // Plays are recorded under the entry's name, whichever clip was drawn.
    EXPECT_EQ(ctx.sounds().Count("Bites"), 30);
}

TEST_F(Audio, VibrationSwitchGatesHaptics) {
    Load();
    auto* haptics = engine::HapticsSystem::Current();
    Am().OnVibrate(engine::HapticType::Success);
    ctx.Tap("vibrationOnButton");  // switches vibration off
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVibration", 1), 0);
    Am().OnVibrate(engine::HapticType::MediumImpact);
    // One record from two calls: the second was refused. The assertion also guards the index
    // below.
    ASSERT_EQ(haptics->played().size(), 1u);
    EXPECT_EQ(haptics->played()[0].type, engine::HapticType::Success);
}

TEST_F(Audio, AnUnknownNameIsAnError) {
    Load();
    // Neither call may crash on a name with no entry; the mistake is reported in the log instead.
    Am().Play("Trumpet");
    Am().Stop("Trumpet");
    EXPECT_TRUE(ctx.log().Contains("There is no sound named Trumpet.", LogLevel::Error));
}
