#pragma once
// Hands a link the game has already checked (Application::OpenURL: a web or
// store link, no control characters) to whatever shows links to the player:
// on the desktop, `program url` started with no shell in between; in the
// browser, a new tab (the program is not used there). `failed` runs, maybe
// on another thread, when it is known that the link did not open.
#include <functional>
#include <string>

namespace patrol {

void OpenLink(const std::string& program, const std::string& url, std::function<void()> failed);

} // namespace patrol
