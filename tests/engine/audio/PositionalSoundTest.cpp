// Positional sources: heard from their place relative to the listener, their gain falling
// linearly from the minimum to the maximum distance and silent beyond it, both as the engine
// reckons it and as OpenAL sounds it.
#include "support/TestContext.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/internal/OpenALAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::TestContext;

namespace {

constexpr int RATE = 44100;

/// A steady 1 kHz tone, long enough to be measured while it plays.
std::shared_ptr<AudioClip> Tone() {
    std::vector<float> samples(RATE);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * static_cast<float>(std::sin(2 * 3.14159265358979 * 1000.0 * static_cast<double>(i) / RATE));
    return std::make_shared<AudioClip>("tone", std::move(samples), 1, RATE);
}

struct Distances {
    float blend, rolloff, distance, gain;
};

/// Minimum distance 2, maximum 12, volume 0.5; the listener faces +z.
constexpr Distances CASES[] = {
    {1, 1, 1, 0.5f},       // within the minimum: full volume
    {1, 1, 2, 0.5f},       // at the minimum
    {1, 1, 7, 0.25f},      // halfway: half
    {1, 1, 9.5f, 0.125f},  // three quarters: a quarter
    {1, 1, 12, 0},         // at the maximum: silent
    {1, 1, 40, 0},         // beyond it: silent still
    {0.5f, 1, 12, 0.25f},  // half positional: half of it is lost at the maximum
    {1, 0.5f, 7, 0.375f},  // half the rolloff: a quarter lost halfway
    {0, 1, 40, 0.5f},      // flat: the same anywhere
};

AudioSource* MakeSource(TestContext& ctx, const Distances& c, Vector3 at) {
    auto* s = ctx.Create("Blade")->AddComponent<AudioSource>();
    s->transform().SetPosition(at);
    s->SetPlayOnAwake(false);
    s->SetClip(Tone());
    s->SetVolume(0.5f);
    s->SetLoop(true);
    s->SetSpatialBlend(c.blend);
    s->SetDistances(2, 12);
    s->SetRolloff(c.rolloff);
    return s;
}

AudioListener* MakeListener(TestContext& ctx, Vector3 at) {
    auto* listener = ctx.Create("Camera")->AddComponent<AudioListener>();
    listener->transform().SetPosition(at);
    return listener;
}

}  // namespace

TEST(PositionalSound, GainAtTheListenerFallsLinearlyToSilenceAtTheMaximumDistance) {
    const Vector3 ear{3, 5, -4};
    for (const Distances& c : CASES) {
        TestContext ctx;
        auto& system = ctx.engine().AddSubsystem<AudioSystem>(std::make_unique<RecordingAudioDevice>());
        MakeListener(ctx, ear);
        // Off to the side and up, so that the distance is not along one axis only.
        const Vector3 at = ear + c.distance * glm::normalize(Vector3(1, 2, 2));
        AudioSource* s = MakeSource(ctx, c, at);
        EXPECT_NEAR(s->gainAtListener(), c.gain, 1e-5f) << "blend " << c.blend << ", distance " << c.distance;
        EXPECT_EQ(system.listenerPosition(), ear);
    }
}

TEST(PositionalSound, TheOutputFollowsTheListenerAndTheSoundingSource) {
    TestContext ctx;
    auto& system = ctx.engine().AddSubsystem<AudioSystem>(std::make_unique<RecordingAudioDevice>());
    auto& device = static_cast<RecordingAudioDevice&>(system.device());
    AudioListener* listener = MakeListener(ctx, {0, 10, -8});
    AudioSource* s = MakeSource(ctx, {0.5f, 1, 0, 0}, {0, 0, 20});
    EXPECT_EQ(s->gainAtListener(), 0.25f) << "the listener heard is the one enabled";
    s->Play();
    ctx.StepFrames(1);
    const VoiceSpatial spatial = device.spatial(1);
    EXPECT_TRUE(spatial.positional);
    EXPECT_EQ(spatial.minDistance, 2.0f);
    EXPECT_EQ(spatial.maxDistance, 12.0f);
    EXPECT_EQ(spatial.rolloff, 0.5f) << "the blend scales the fall";
    EXPECT_EQ(device.listener(), Vector3(0, 10, -8));
    EXPECT_EQ(device.position(1), Vector3(0, 0, 20));

    s->transform().SetPosition({1, 0, 9});
    listener->transform().SetPosition({1, 10, 1});
    ctx.StepFrames(1);
    EXPECT_EQ(device.position(1), Vector3(1, 0, 9));
    EXPECT_EQ(device.listener(), Vector3(1, 10, 1));
    listener->SetEnabled(false);
    EXPECT_EQ(system.listenerPosition(), Vector3(0, 0, 0)) << "no listener: heard from the origin";
}

// Renders the real output through OpenAL Soft's loopback device, which needs no sound card (the
// browser's OpenAL has none).
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>

TEST(PositionalSound, OpenALSoundsTheGainTheEngineReckons) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) GTEST_SKIP() << "this OpenAL has no loopback device";
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ASSERT_TRUE(openLoopback && render);
    /// The tone's loudness at `distance` ahead of the listener.
    const auto loudness = [&](const Distances& c) {
        TestContext ctx;
        ALCdevice* device = openLoopback(nullptr);
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, RATE, ALC_HRTF_SOFT, ALC_FALSE, 0};
        ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
        EXPECT_TRUE(context && alcMakeContextCurrent(context));
        ctx.engine().AddSubsystem<AudioSystem>(std::make_unique<internal::OpenALAudioDevice>(device, context));
        MakeListener(ctx, {0, 4, -6});
        AudioSource* s = MakeSource(ctx, c, Vector3(0, 4, -6 + c.distance));
        s->Play();
        ctx.StepFrames(1);
        std::vector<float> frames(2 * 8192);
        render(device, frames.data(), 8192);
        double sum = 0;  // the second half, once the output has settled on the gain
        for (size_t i = frames.size() / 2; i < frames.size(); ++i) sum += double(frames[i]) * frames[i];
        return std::sqrt(sum / static_cast<double>(frames.size() / 2));
    };
    const double full = loudness({1, 1, 2, 0.5f});
    ASSERT_GT(full, 0.05);
    for (const Distances& c : CASES) {
        // A flat source, or one at the listener's own place, is heard from no side.
        if (c.blend == 0 || c.distance < 2) continue;
        EXPECT_NEAR(loudness(c) / full, c.gain / 0.5f, 0.01) << "blend " << c.blend << ", rolloff " << c.rolloff
                                                            << ", distance " << c.distance;
    }
}
#endif
