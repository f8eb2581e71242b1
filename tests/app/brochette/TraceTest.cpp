// The trace in-process on a small scene built in the test: what is shown and hidden follows what
// the player can see (an object and all its parents active), a label's text is traced when it
// comes into sight and when it changes in sight, and a sound the global pause keeps silent is
// marked.
#include "TextFile.h"
#include "Trace.h"

#include "support/TestContext.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <sstream>

namespace {

using brochette_test::ReadTextFile;

// Builds a small scene of three nested objects, panel > slot > counter, with the panel and the
// slot switched off before any frame runs. Tests change the scene, then call Frame, which steps
// the engine and hands back only the trace lines added since the call before.
struct InProcessTrace : ::testing::Test {
    std::filesystem::path dir = testing_support::MakeTempDir("brochette-trace");
    // The trace hooks the engine, so it outlives it.
    Trace trace;
    // Optional, so that SetUp can build the engine after the trace is open and TearDown can end it
    // while the trace still exists.
    std::optional<testing_support::TestContext> ctx;
    engine::GameObject* panel = nullptr;
    engine::GameObject* slot = nullptr;
    engine::Text* counter = nullptr;
    engine::AudioSystem* audio = nullptr;
    // How many lines of the trace file earlier calls of Frame have already consumed.
    size_t linesRead = 0;

    void SetUp() override {
        ASSERT_FALSE(trace.Open(dir / "trace.jsonl").failed());
        ctx.emplace();
        engine::RegisterAudioTypes();
        audio = &ctx->engine().AddSubsystem<engine::AudioSystem>(std::make_unique<engine::RecordingAudioDevice>());
        trace.Attach(ctx->engine());
        panel = UiObject("panel", nullptr);
        slot = UiObject("slot", panel);
        counter = UiObject("counter", slot)->AddComponent<engine::Text>();
        counter->text = "0/3";
        panel->SetActive(false);
        slot->SetActive(false);
    }
    // The engine goes first, while the attached trace is still alive: the fixture's members are
    // destroyed only after TearDown returns.
    void TearDown() override {
        ctx.reset();
        std::filesystem::remove_all(dir);
    }
    // A null parent leaves the object at the top of the scene.
    engine::GameObject* UiObject(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* go = ctx->Create(name);
        go->AddComponent<engine::RectTransform>();
        if (parent) go->transform().SetParent(&parent->transform(), false);
        return go;
    }
    /// Runs a frame and gives the trace lines it wrote as "kind name" or "label name text".
    std::vector<std::string> Frame() {
        // The trace looks at the scene only once the frame is over, so changes undone before that
        // point leave no shown or hidden line.
        ctx->StepFrames(1);
        trace.AfterFrame();
        std::vector<std::string> lines;
        // The file is read again from its start on each call, and lines below linesRead are
        // skipped. With 4 lines consumed and 6 in the file, indices 4 and 5 are returned.
        std::istringstream text(ReadTextFile(dir / "trace.jsonl"));
        size_t index = 0;
        for (std::string line; std::getline(text, line); ++index) {
            if (index < linesRead) continue;
            const auto j = nlohmann::json::parse(line);
            // Each line must hold kind and name, as a const json cannot supply a missing key. The
            // fields below are optional and are looked for first.
            std::string entry = j["kind"].get<std::string>() + " " + j["name"].get<std::string>();
            if (j.contains("text")) entry += " " + j["text"].get<std::string>();
            if (j.value("paused", false)) entry += " paused";
            // The gain is appended last, so a test can cut the entry at " gain" and compare the
            // rest whole.
            if (j.contains("gain")) entry += fmt::format(" gain {}", j["gain"].get<double>());
            lines.push_back(entry);
        }
        linesRead = index;
        return lines;
    }
};

}  // namespace

TEST_F(InProcessTrace, ShownAndHiddenFollowWhatIsVisible) {
    using Lines = std::vector<std::string>;
    // This call must come before the steps: it takes in the starting state, with the panel and the
    // slot hidden, and so writes nothing.
    EXPECT_EQ(Frame(), Lines{}) << "what the first frame holds is where the trace starts";
    struct Step {
        const char* what;
        std::function<void()> act;
        Lines lines;
    };
    // The steps build on each other and their order matters. Showing the panel gives three shown
    // lines because the slot was switched on in the first step, and the label reads 2/3 because
    // the second step set it out of sight.
    const Step steps[] = {
        {"the slot is switched on under the hidden panel", [&] { slot->SetActive(true); }, {}},
        {"the counter is set while hidden", [&] { counter->text = "2/3"; }, {}},
        {"the panel is shown", [&] { panel->SetActive(true); },
         {"shown panel", "shown slot", "shown counter", "label counter 2/3"}},
        {"the counter changes in sight", [&] { counter->text = "3/3"; }, {"label counter 3/3"}},
        {"the slot is hidden and shown again in one frame", [&] {
             slot->SetActive(false);
             slot->SetActive(true);
         }, {}},
        {"the panel is hidden", [&] { panel->SetActive(false); }, {"hidden panel", "hidden slot", "hidden counter"}},
        {"the counter changes out of sight", [&] { counter->text = "0/3"; }, {}},
        {"the counter is moved out of the panel", [&] { counter->transform().SetParent(nullptr, false); },
         {"shown counter", "label counter 0/3"}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Frame(), step.lines) << step.what;
    }
}

// The copy is made, labelled and switched off between two frames, so the trace first meets it
// hidden and writes nothing. Its text is traced only when it is shown.
TEST_F(InProcessTrace, AnObjectMadeInAFrameIsTakenAsItIsAtTheEndOfThatFrame) {
    Frame();
    engine::GameObject* copy = UiObject("copy", nullptr);
    copy->AddComponent<engine::Text>()->text = "1";
    copy->SetActive(false);
    EXPECT_EQ(Frame(), std::vector<std::string>{});
    copy->SetActive(true);
    EXPECT_EQ(Frame(), (std::vector<std::string>{"shown copy", "label copy 1"}));
}

// Plays one source three times before a single frame, with the pause on only around the second
// call. The pause is lifted again before the frame is stepped, so the mark has to reflect the
// moment of each Play.
TEST_F(InProcessTrace, ASoundThatTheGlobalPauseKeepsSilentIsMarked) {
    Frame();
    auto* knife = ctx->Create("Knife")->AddComponent<engine::AudioSource>();
    knife->SetPlayOnAwake(false);
    knife->SetClip(std::make_shared<engine::AudioClip>("knife", std::vector<float>(800, 0.25f), 1, 8000));
    knife->Play();
    audio->SetPaused(true);
    knife->Play();
    audio->SetPaused(false);
    knife->Play();
    std::vector<std::string> lines;
    for (const std::string& line : Frame())
        if (line.rfind("sound ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].find(" paused"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find(" paused"), std::string::npos) << lines[1];
    EXPECT_EQ(lines[2].find(" paused"), std::string::npos) << lines[2];
}

// The listener stands at (0, 10, 0), and each source has volume 0.5 and distances 5 to 45. Near is
// 5 away and keeps 0.5; Halfway is 25 away, (45 - 25) / 40 = 0.5 of the volume, so 0.25; Far is
// about 58 away, so 0. Flat has blend 0 and its line carries no gain.
TEST_F(InProcessTrace, APositionalSoundIsTracedWithItsGainAtTheListener) {
    Frame();
    ctx->Create("Camera")->AddComponent<engine::AudioListener>()->transform().SetPosition({0, 10, 0});
    const auto clip = std::make_shared<engine::AudioClip>("chop", std::vector<float>(800, 0.25f), 1, 8000);
    struct Case {
        const char* name;
        float blend;
        engine::Vector3 at;
        const char* gain;  ///< the end of the trace line
    };
    const Case cases[] = {
        {"Near", 1, {0, 10, 5}, " gain 0.5"},
        {"Halfway", 1, {0, 10, 25}, " gain 0.25"},
        {"Far", 1, {30, 10, 50}, " gain 0"},
        {"Flat", 0, {30, 10, 50}, ""},
    };
    for (const Case& c : cases) {
        auto* s = ctx->Create(c.name)->AddComponent<engine::AudioSource>();
        s->SetPlayOnAwake(false);
        s->SetClip(clip);
        s->SetVolume(0.5f);
        s->SetSpatialBlend(c.blend);
        s->SetDistances(5, 45);
        s->transform().SetPosition(c.at);
        s->Play();
    }
    std::vector<std::string> lines;
    for (const std::string& line : Frame())
        if (line.rfind("sound ", 0) == 0) lines.push_back(line);
    // A fatal check, because the loop below uses the line index to pick the case; the sources are
    // played in the order of the table.
    ASSERT_EQ(lines.size(), std::size(cases)) << ::testing::PrintToString(lines);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string gain = cases[i].gain;
        EXPECT_EQ(lines[i].find(" gain") == std::string::npos ? "" : lines[i].substr(lines[i].find(" gain")), gain)
            << cases[i].name;
    }
}
