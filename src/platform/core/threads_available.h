#pragma once
// Whether the engine may start threads of its own. Always on the desktop;
// never in the browser, whose page is built without threads (a threaded page
// needs cross-origin isolation headers that many hosts cannot send), so
// there everything runs on the page's main thread: the navigation mesh is
// built on one thread and the ad network raises its events on the main one.
namespace patrol {

bool ThreadsAvailable();

} // namespace patrol
