#include "support/TestContext.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestContext;

// Runs on machines with and without a sound card: either the output opens and plays, or the
// engine falls back to silence with one warning line.
TEST(AudioOutput, OpensTheOutputOrFallsBackToSilence) {
    TestContext ctx;
    RegisterAudioTypes();
    std::unique_ptr<AudioDevice> device = OpenAudioOutput();
    ASSERT_NE(device, nullptr);
    const bool audible = device->audible();
    EXPECT_EQ(ctx.log().Contains("No sound output", LogLevel::Warning), !audible);
    ctx.engine().AddSubsystem<AudioSystem>(std::move(device));

    const int rate = 44100;  // the game's clips
    auto clip = std::make_shared<AudioClip>("blip", std::vector<float>(rate / 10, 0.0f), 1, rate);
    auto* s = ctx.Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->SetVolume(0.5f);
    s->Play();
    AudioListener::SetPause(true);
    s->Play();
    AudioListener::SetPause(false);
    AudioListener::SetVolume(0.2f);
    ctx.Simulate(0.2);
    EXPECT_FALSE(s->isPlaying());
    s->SetLoop(true);
    s->Play();
    s->Pause();
    s->UnPause();
    s->SetClip(nullptr);
    EXPECT_EQ(ctx.log().Count(LogLevel::Error), 0u);
    std::cout << (audible ? "sound output opened\n" : "no sound output: silent fallback\n");
}
