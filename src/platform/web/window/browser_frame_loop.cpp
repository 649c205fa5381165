#include "platform/desktop/frame_loop.h"

#include <emscripten.h>
#include <memory>

namespace patrol {
namespace {

// The loop's frame, kept until the loop stops.
std::unique_ptr<std::function<bool()>>& Running()
{
    static std::unique_ptr<std::function<bool()>> frame;
    return frame;
}

void OneFrame()
{
    if ((*Running())()) return;
    emscripten_cancel_main_loop();
    // Freed after the callback, which is still running inside it.
    emscripten_async_call([](void*) { Running().reset(); }, nullptr, 0);
}

} // namespace

void RunFrameLoop(std::function<bool()> frame)
{
    Running() = std::make_unique<std::function<bool()>>(std::move(frame));
    // 0 frames a second: the browser's own refresh (requestAnimationFrame).
    emscripten_set_main_loop(&OneFrame, 0, false);
}

bool FramesPacedByLoop()
{
    return true;
}

} // namespace patrol
