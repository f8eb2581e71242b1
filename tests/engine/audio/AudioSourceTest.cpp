/*
 * Checks how a source's playback state changes and which commands reach the output, with a device
 * that keeps each command as a line of text in place of a real one. The fixture gathers two logs:
 * the device's lines show what was sent to the output, and the observer's list shows what the
 * audio system reported about playback. The tests change sources and listener settings, move the
 * clock on with Simulate or StepFrames, and compare the logs with exact lists, so an extra command
 * fails just as a missing one does. The last test uses no fixture and therefore runs without an
 * audio system.
 */
#include "support/TestContext.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;
using Lines = std::vector<std::string>;

namespace {

std::shared_ptr<AudioClip> Clip(const std::string& name, double seconds) {
    constexpr int RATE = 8000;
    // The number of samples sets the clip's length: 0.25 s at this rate gives 2000 of them, and a
    // fraction of a sample is cut off.
    return std::make_shared<AudioClip>(name, std::vector<float>(static_cast<size_t>(seconds * RATE), 0.25f), 1, RATE);
}

struct Audio : ::testing::Test {
    Audio() {
        RegisterAudioTypes();
        auto device = std::make_unique<RecordingAudioDevice>();
        // Taken before the move, because the unique_ptr is empty afterwards and the system owns
        // the device from then on.
        recording = device.get();
        system = &ctx.engine().AddSubsystem<AudioSystem>(std::move(device));
        system->AddObserver([this](PlaybackEventKind kind, const AudioSource& s) {
            // The event kind is used as the index, so the names must stand in the order of the
            // enumerators, and a new kind needs an entry here. The source must still hold its clip
            // when it is reported, since the name is read from it.
            static const char* names[] = {"played", "stopped", "ended"};
            observed.push_back(fmt::format("{} {}", names[static_cast<int>(kind)], s.clip()->name()));
        });
    }
    /// A source on its own object that does not play by itself, as a sound table makes them.
    AudioSource* Source(const std::string& object, std::shared_ptr<AudioClip> clip) {
        AudioSource* s = ctx.Create(object)->AddComponent<AudioSource>();
        // Sources play on awake unless told otherwise; with that off, a play line in the log can
        // only come from a Play call in the test.
        s->SetPlayOnAwake(false);
        s->SetClip(std::move(clip));
        return s;
    }

    Lines observed;  // outlives the engine, whose teardown still reports stops
    TestContext ctx;
    RecordingAudioDevice* recording = nullptr;
    AudioSystem* system = nullptr;
};

}  // namespace

TEST_F(Audio, AddedSourceTakesItsSettingsWithoutPlaying) {
    GameObject* manager = ctx.Create("AudioManager");
    auto* s = manager->AddComponent<AudioSource>();
    s->SetClip(Clip("Burn", 1));
    s->SetVolume(0.5f);
    s->SetPitch(1.25f);
    s->SetLoop(true);
    s->SetPlayOnAwake(false);
    ctx.StepFrames(3);
    // Each setter sends one line in the order of the calls, while SetPlayOnAwake sends none. Three
    // frames have passed without a play line.
    EXPECT_EQ(recording->Lines(), (Lines{"clip AudioManager Burn", "volume AudioManager 0.5",
                                         "pitch AudioManager 1.25", "loop AudioManager on"}));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(Audio, PlayStartsFromTheBeginningAndRestartsASoundingSource) {
    AudioSource* s = Source("Bites", Clip("bite1", 1));
    s->Play();
    ctx.Simulate(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.5f, 1e-3f);

    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    // This is 1.25 s after the first play, past the end of the 1 s clip, but only 0.75 s after the
    // second.
    ctx.Simulate(0.75);
    EXPECT_TRUE(s->isPlaying()) << "the restart counts the clip's length from the second play";
    // A restart is a second play with no stop in between, both for the device and for the
    // observer.
    EXPECT_EQ(recording->Lines(), (Lines{"clip Bites bite1", "play Bites bite1", "play Bites bite1"}));
    EXPECT_EQ(observed, (Lines{"played bite1", "played bite1"}));
}

TEST_F(Audio, StopSilencesOnlyASoundingSource) {
    AudioSource* s = Source("Burn", Clip("burn", 3));
    // Neither this Stop, before anything sounds, nor the second one in a row below may leave a
    // line in either log.
    s->Stop();
    s->Play();
    ctx.StepFrames(2);
    s->Stop();
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(recording->Lines(), (Lines{"clip Burn burn", "play Burn burn", "stop Burn burn"}));
    EXPECT_EQ(observed, (Lines{"played burn", "stopped burn"}));
}

struct EndCase {
    float pitch;
    bool loop;
    float timeScale;
    double seconds;
    bool playing;
};

// The position moves by real seconds times pitch. At pitch 2 the clip is at 0.4 s after 0.2 s and
// still sounds, but after 0.3 s it would be at 0.6 s and is over; at pitch 0.5 it has only reached
// 0.45 s after 0.9 s. With a time scale of 0 it ends as usual.
TEST_F(Audio, PlaybackEndsByUnscaledTimeTimesPitch) {
    // Clip of 0.5 s. Each case runs on its own source so that nothing carries over.
    const EndCase cases[] = {
        {1, false, 1, 0.45, true},  {1, false, 1, 0.55, false}, {2, false, 1, 0.2, true},
        {2, false, 1, 0.3, false},  {0.5f, false, 1, 0.9, true}, {1, false, 0, 0.55, false},
        {1, true, 1, 2.2, true},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(fmt::format("pitch {} loop {} time scale {} after {} s", c.pitch, c.loop, c.timeScale, c.seconds));
        // The time scale is global, so each row sets its own; the last row leaves it at 1.
        Time::SetTimeScale(c.timeScale);
        AudioSource* s = Source("Sound", Clip("half", 0.5));
        s->SetPitch(c.pitch);
        s->SetLoop(c.loop);
        s->Play();
        ctx.Simulate(c.seconds);
        EXPECT_EQ(s->isPlaying(), c.playing);
        // A loop wraps its position instead of letting it grow: 2.2 s is four rounds of 0.5 s and
        // about 0.2 s of the fifth.
        if (c.loop) {
            EXPECT_LT(s->time(), 0.5f);
        }
        Destroy(&s->gameObject());
        ctx.StepFrames(1);
    }
}

TEST_F(Audio, AClipThatEndsIsReportedWithoutADeviceStop) {
    AudioSource* s = Source("Sound", Clip("pop", 0.25));
    s->Play();
    ctx.Simulate(0.5);
    EXPECT_FALSE(s->isPlaying());
    // Running out is reported as "ended", which lets an observer tell it from a source cut off by
    // Stop.
    EXPECT_EQ(observed, (Lines{"played pop", "ended pop"}));
    EXPECT_EQ(recording->Lines(), (Lines{"clip Sound pop", "play Sound pop"}))
        << "the output ends the clip by itself";
    s->Stop();
    EXPECT_EQ(recording->Lines().size(), 2u) << "an ended source has nothing to stop";
}

TEST_F(Audio, ANewClipCutsOffTheSoundingOne) {
    AudioSource* s = Source("Bites", Clip("bite1", 1));
    s->Play();
    // The stop line still names the old clip, so the stop has to go out before the clip is
    // replaced. The new clip does not carry on by itself and waits for a Play.
    s->SetClip(Clip("bite2", 1));
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_EQ(recording->Lines(),
              (Lines{"clip Bites bite1", "play Bites bite1", "stop Bites bite1", "clip Bites bite2", "play Bites bite2"}));
}

TEST_F(Audio, PauseHoldsThePositionUntilUnPause) {
    AudioSource* s = Source("Theme", Clip("theme", 1));
    s->Play();
    ctx.Simulate(0.25);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Twice the clip's length: if the position ran on during the pause, the clip would be over by
    // now.
    ctx.Simulate(2);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.25f, 1e-3f);
    ctx.Simulate(0.5);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(recording->Lines(), (Lines{"clip Theme theme", "play Theme theme", "pause Theme theme", "resume Theme theme"}));
}

TEST_F(Audio, GlobalPauseHoldsEverySourceAndMasterVolumeIsRecorded) {
    AudioSource* theme = Source("Theme", Clip("theme", 1));
    AudioSource* slam = Source("Knife", Clip("chop", 1));
    theme->Play();
    slam->Play();
    // Drops the clip and play lines of the setup, so that the list at the end holds only what
    // follows.
    recording->Clear();

    AudioListener::SetVolume(0);
    AudioListener::SetPause(true);
    // Setting the same state again must not send a second "global pause on".
    AudioListener::SetPause(true);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    ctx.Simulate(3);
    EXPECT_TRUE(theme->isPlaying()) << "a globally paused source still counts as playing";
    EXPECT_EQ(slam->time(), 0.0f);
    // A source held by the global pause can still be stopped, and its stop line goes out before
    // the pause is lifted.
    slam->Stop();

    AudioListener::SetPause(false);
    AudioListener::SetVolume(1);
    ctx.Simulate(0.5);
    EXPECT_NEAR(theme->time(), 0.5f, 1e-3f);
    EXPECT_EQ(recording->Lines(),
              (Lines{"master volume 0", "global pause on", "stop Knife chop", "global pause off", "master volume 1"}));
}

TEST_F(Audio, MasterVolumeAndPauseOutlastASceneLoad) {
    AudioListener::SetVolume(0);
    AudioListener::SetPause(true);
    // The loaded scene has one plain object and no listener, so the values read afterwards can
    // only be those set before the load.
    ASSERT_TRUE(ctx.engine().LoadSceneJson(R"({"objects": [{"id": 1, "name": "a"}]})"));
    ctx.StepFrames(1);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(Audio, DisablingTheObjectStopsItsSource) {
    AudioSource* s = Source("Theme", Clip("theme", 5));
    s->Play();
    s->gameObject().SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(ctx.log().Contains("disabled", LogLevel::Warning));
    EXPECT_EQ(recording->Lines(), (Lines{"clip Theme theme", "play Theme theme", "stop Theme theme"}));
}

TEST_F(Audio, ASourceThatPlaysOnAwakeStartsWhenEnabled) {
    GameObject* go = ctx.Create("Music");
    // Inactive while it is set up, so the source cannot start before it has its clip. Activating
    // the object then starts it at once, without a Play call or a frame.
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(Clip("theme", 5));
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(recording->Lines(), (Lines{"clip Music theme", "play Music theme"}));
}

TEST_F(Audio, PlayWithoutAClipWarns) {
    auto* s = ctx.Create("Empty")->AddComponent<AudioSource>();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(ctx.log().Contains("no clip", LogLevel::Warning));
    EXPECT_TRUE(recording->events().empty());
}

// SetClip, Play and SetVolume all run without an audio system, yet together they log a single
// error. The volume set is not kept and reads back as 1.
TEST(AudioWithoutSystem, SourcesStaySilentWithOneErrorLine) {
    TestContext ctx;
    auto* s = ctx.Create("a")->AddComponent<AudioSource>();
    s->SetClip(Clip("x", 1));
    s->Play();
    AudioListener::SetVolume(0.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 1u);
}
