// The window host: the window's events reach the input through the letterbox, a hidden window
// pauses the game and its sound, closing quits, F12 writes a picture. Runs in a real window
// where there is a display and in SDL's offscreen window otherwise.
#include "engine/platform/desktop/WindowHost.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/OffscreenContext.h"
#include "support/TestContext.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace engine;
using platform::WindowHost;

// Counts the quit notices it gets, so a test can tell one notice from a repeated one.
class QuitRecorder : public Component {
    ENGINE_COMPONENT(QuitRecorder, "Test.QuitRecorder", Component)
public:
    void OnApplicationQuit() override { ++quits; }
    int quits = 0;
};

class WindowHostTest : public ::testing::Test {
protected:
    // The video driver is chosen before anything opens a window, and the input and audio
    // subsystems are added before the host is built on the engine.
    void SetUp() override {
        // The last argument 0 keeps a driver that is already set in the environment. The offscreen
        // driver is chosen only when neither X11 nor Wayland announces a display.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!platform::OffscreenContext::Available())
            GTEST_SKIP() << "No EGL display can be opened on this machine, so no GL window can be made";
        input = &ctx.engine().AddSubsystem<InputSystem>();
        // The recording device stands in for a real one, so the tests need no sound hardware.
        ctx.engine().AddSubsystem<AudioSystem>(std::make_unique<RecordingAudioDevice>());
        host = std::make_unique<WindowHost>(ctx.engine());
        host->SetScreenshotFolder(ctx.dataDir() / "shots");
        host->SetFramePacing(false);
    }

    // Opens the window at the given size and runs one frame, so a test that follows starts with
    // the opening events already handled.
    void Open(glm::ivec2 size) {
        platform::WindowOptions options;
        options.size = size;
        ASSERT_TRUE(host->Open(options));
        host->RunFrame();  // the window's own first events
    }

    // SDL copies the event into its queue, so passing the address of a by-value parameter is fine.
    // It returns 1 when queued, 0 when a filter dropped it and a negative number on error, so both
    // other outcomes fail here.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    /// SDL hands over events pushed while it waited one frame later; a few frames see them all.
    void RunFramesUntil(const std::function<bool()>& done) {
        // The condition is asked before each frame, so the loop stops without running one frame
        // too many. Tests that compare exact frame counts depend on this; after three frames it
        // gives up and leaves the failure to the caller's checks.
        for (int i = 0; i < 3 && !done(); ++i) host->RunFrame();
    }
    // Motion and button data are different members of the SDL_Event union, so the coordinates go
    // into the member that matches the type. Positions are window pixels with y counted from the
    // top.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // SDL gives touch positions as fractions of the window from 0 to 1, with y counted from the
    // top, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    // Window changes share one SDL event type, and the kind of change travels in the window.event
    // field.
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    testing_support::TestContext ctx;
    InputSystem* input = nullptr;
    std::unique_ptr<WindowHost> host;
};

TEST_F(WindowHostTest, OpensAPortraitWindowOfHalfThePhonesResolutionByDefault) {
    ASSERT_TRUE(host->Open());
    // Half of 1080 x 1920. Framebuffer 0 is GL's name for the default framebuffer, here the
    // window's own.
    EXPECT_EQ(host->context()->size(), glm::ivec2(540, 960));
    EXPECT_EQ(host->context()->framebuffer(), 0u);
}

TEST_F(WindowHostTest, MousePressesReachTheInputInReferenceUnitsThroughTheLetterbox) {
    Open({960, 540});  // landscape: the 3:4 screen is 405 wide, from x 277, and 1440 x 1920 units
    // The screen is 540 pixels high for 1920 units, about 3.556 units a pixel. Its left edge is at
    // (960 - 405) / 2 = 277.5, so x 480 gives 202.5 * 3.556 = 720, and y 270 is the middle, 960.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 480, 270));
    host->RunFrame();
    EXPECT_TRUE(input->pointer().down);
    EXPECT_NEAR(input->pointer().position.x, 720, 2);
    EXPECT_NEAR(input->pointer().position.y, 960, 2);

    // The left end of the letterboxed screen and the bottom of the window. Input y grows upwards,
    // so window y 540 becomes 0; x 277 lies half a pixel outside the screen, about -1.8 units,
    // within the tolerance of 2.
    Push(Mouse(SDL_MOUSEMOTION, 277, 540));
    Push(Mouse(SDL_MOUSEBUTTONUP, 277, 540));
    host->RunFrame();
    EXPECT_TRUE(input->pointer().up);
    EXPECT_FALSE(input->pointer().held);
    EXPECT_NEAR(input->pointer().position.x, 0, 2);
    EXPECT_NEAR(input->pointer().position.y, 0, 2);
}

TEST_F(WindowHostTest, TheFirstFingerDrivesThePointerAndOthersAreIgnored) {
    Open({540, 960});
    // Finger 7 goes down first and takes the pointer. On this 9:16 window the units are 1080 x
    // 1920, so (0.25, 0.5) becomes (270, 960), and finger 8's later events in the same frame leave
    // that unchanged.
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
    Push(Finger(SDL_FINGERDOWN, 8, 0.75f, 0.75f));
    Push(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f));
    host->RunFrame();
    EXPECT_TRUE(input->pointer().held);
    EXPECT_NEAR(input->pointer().position.x, 270, 2);
    EXPECT_NEAR(input->pointer().position.y, 960, 2);

    // Lifting a finger that does not drive the pointer must not release it; only finger 7's
    // release below does.
    Push(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
    host->RunFrame();
    EXPECT_TRUE(input->pointer().held);
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f));
    host->RunFrame();
    EXPECT_FALSE(input->pointer().held);
    // The release also moves the pointer: 0.25 from the top is 0.75 from the bottom, and 0.75 *
    // 1920 = 1440.
    EXPECT_NEAR(input->pointer().position.y, 1440, 2);
}

TEST_F(WindowHostTest, KeysReachTheInputByNameWithoutRepeats) {
    Open({540, 960});
    Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    host->RunFrame();
    EXPECT_TRUE(input->GetKeyDown("Left"));
    // SDL sends further key-down events while a key is held, marked as repeats. The key must still
    // read as held without counting as newly pressed.
    Push(Key(SDL_KEYDOWN, SDLK_LEFT, true));
    host->RunFrame();
    EXPECT_TRUE(input->GetKey("Left"));
    EXPECT_FALSE(input->GetKeyDown("Left"));
    Push(Key(SDL_KEYUP, SDLK_LEFT));
    host->RunFrame();
    EXPECT_TRUE(input->GetKeyUp("Left"));
}

TEST_F(WindowHostTest, AHiddenWindowRunsNoFramesAndHoldsTheSoundUntilItShowsAgain) {
    Open({540, 960});
    // Taken after the frame that Open ran, so the later comparisons measure just the frames of
    // this test.
    const long long before = Time::frameCount();
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // RunFrame returning true means the host goes on running, even though no game frame was
    // counted while hidden.
    EXPECT_TRUE(host->RunFrame());
    EXPECT_TRUE(host->RunFrame());
    EXPECT_TRUE(host->paused());
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(Time::frameCount(), before);

    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    // Waiting for the first counted frame, not for a fixed number of calls, is what makes the
    // exact check for before + 1 possible.
    RunFramesUntil([&] { return Time::frameCount() > before; });
    EXPECT_FALSE(host->paused());
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::frameCount(), before + 1);
}

TEST_F(WindowHostTest, SoundPausedByTheGameStaysPausedAfterTheWindowReturns) {
    Open({540, 960});
    // The game's own pause is set before the window hides. On return the host has to put back the
    // earlier state; simply switching the pause off would start sound the game had stopped.
    AudioListener::SetPause(true);
    Push(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    host->RunFrame();
    EXPECT_TRUE(host->paused());
    Push(WindowEvent(SDL_WINDOWEVENT_SHOWN));
    RunFramesUntil([&] { return !host->paused(); });
    EXPECT_FALSE(host->paused());
    EXPECT_TRUE(AudioListener::pause());
}

TEST_F(WindowHostTest, HidingTheWindowOrGoingToTheBackgroundWritesTheSettingsAtOnce) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    // Braces around a bare event type fill the first member of the SDL_Event union, which is its
    // type.
    const Case cases[] = {{"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN)},
                          {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED)},
                          {"about to go to the background", SDL_Event{SDL_APP_WILLENTERBACKGROUND}},
                          {"in the background", SDL_Event{SDL_APP_DIDENTERBACKGROUND}}};
    Open({540, 960});
    int level = 1;
    for (const Case& c : cases) {
        // A new value in each round, 2 to 5, gives the settings something to write; with an
        // unchanged value the expected extra write would not come.
        PlayerPrefs::SetInt("LevelCounter", ++level);
        const int writes = ctx.engine().prefs().writes();
        Push(c.event);
        host->RunFrame();
        EXPECT_TRUE(host->paused()) << c.what;
        // A second store opened on the same file sees what reached the disk, where asking the
        // engine's own store would only show its memory.
        EXPECT_EQ(PlayerPrefsStore(ctx.engine().prefs().file()).GetInt("LevelCounter"), level) << c.what;
        EXPECT_EQ(ctx.engine().prefs().writes(), writes + 1) << c.what;
        // The window returns before the next case, so each round starts unpaused and the pause
        // seen belongs to its own event.
        Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
        RunFramesUntil([&] { return !host->paused(); });
        ASSERT_FALSE(host->paused()) << c.what;
    }
    Push(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    const int writes = ctx.engine().prefs().writes();
    host->RunFrame();
    EXPECT_EQ(ctx.engine().prefs().writes(), writes) << "nothing changed since the last write";
}

TEST_F(WindowHostTest, ClosingTheWindowSendsTheQuitNoticeAndSavesTheSettings) {
    Open({540, 960});
    auto* recorder = ctx.Create("Recorder")->AddComponent<QuitRecorder>();
    PlayerPrefs::SetInt("LevelCounter", 4);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // The second call shows that a closed host stays closed and sends no second notice, since the
    // count below is still 1.
    EXPECT_FALSE(host->RunFrame());
    EXPECT_FALSE(host->RunFrame());
    EXPECT_EQ(recorder->quits, 1);
    EXPECT_TRUE(ctx.engine().quitting());
    EXPECT_TRUE(std::filesystem::exists(ctx.engine().prefs().file()));
}

TEST_F(WindowHostTest, TheGameQuittingEndsTheRun) {
    Open({540, 960});
    // The quit is asked for before Run starts, so Run has to notice it and return 0 instead of
    // looping on.
    Application::Quit();
    EXPECT_EQ(host->Run(), 0);
}

TEST_F(WindowHostTest, F12WritesTheFrameAsAPicture) {
    Open({540, 960});
    Push(Key(SDL_KEYDOWN, SDLK_F12));
    host->RunFrame();
    ASSERT_TRUE(std::filesystem::exists(ctx.dataDir() / "shots"));
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ctx.dataDir() / "shots"))
        pictures += entry.path().extension() == ".png";
    // The key is pushed once and one frame is run, so a single picture is expected.
    EXPECT_EQ(pictures, 1);
    EXPECT_TRUE(ctx.log().Contains("Screenshot written to", LogLevel::Info));
}

}  // namespace
