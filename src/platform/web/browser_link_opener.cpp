#include "platform/app/link_opener.h"

#include <emscripten.h>

namespace patrol {

// A new tab that cannot reach back into the game's page; a browser that
// blocks it (a pop-up blocker) leaves the player told so.
void OpenLink(const std::string&, const std::string& url, std::function<void()> failed)
{
    const int opened = EM_ASM_INT(
        { return window.open(UTF8ToString($0), "_blank", "noopener,noreferrer") ? 1 : 0; }, url.c_str());
    if (opened == 0 && failed) failed();
}

} // namespace patrol
