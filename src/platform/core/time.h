#pragma once
// The game clock as behaviours read it (the current engine's clock).
#include <cstdint>

namespace patrol {

struct Time {
    static float time();
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float realtimeSinceStartup();
    static std::int64_t frameCount();
};

} // namespace patrol
