/*
 * Forwards each static call to the clock of whichever engine is current at that moment, so no
 * reading is kept here. time() narrows the clock's value to float, which near 100000 seconds moves
 * in steps of about 0.008; timeAsDouble() returns the same value without that cast.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"

namespace patrol {

float Time::time()
{
    return static_cast<float>(Engine::Current().clock().time());
}
double Time::timeAsDouble()
{
    return Engine::Current().clock().time();
}
float Time::deltaTime()
{
    return Engine::Current().clock().deltaTime();
}
float Time::unscaledTime()
{
    return static_cast<float>(Engine::Current().clock().unscaledTime());
}
float Time::unscaledDeltaTime()
{
    return Engine::Current().clock().unscaledDeltaTime();
}
float Time::fixedDeltaTime()
{
    return Engine::Current().clock().fixedDeltaTime;
}
float Time::timeScale()
{
    return Engine::Current().clock().timeScale();
}
void Time::SetTimeScale(float scale)
{
    Engine::Current().clock().SetTimeScale(scale);
}
float Time::realtimeSinceStartup()
{
    return static_cast<float>(Engine::Current().clock().realtime());
}
std::int64_t Time::frameCount()
{
    return Engine::Current().clock().frameCount();
}

} // namespace patrol
