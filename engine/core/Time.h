// Time: the clocks of the current engine. The time scale affects every value except the real
// ones and the length of a physics step. Inside a physics step deltaTime is fixedDeltaTime.
#pragma once

namespace engine {

struct TimeState {
    double time = 0;                  // scaled seconds since start, at the current frame
    double realtimeSinceStartup = 0;  // real seconds since start, at the current frame
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    long long frameCount = 0;
    bool inFixedStep = false;
};

struct Time {
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float realtimeSinceStartup();
    static double realtimeAsDouble();
    static float timeScale();
    static void SetTimeScale(float s);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float s);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float s);
    static long long frameCount();
};

/// Application-wide settings and the quit request.
struct Application {
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int vSyncCount();
    static void SetVSyncCount(int count);
    static bool isQuitting();
    /// Sends the application-quit notice, saves the stored settings and asks the host to stop.
    static void Quit();
};

}  // namespace engine
