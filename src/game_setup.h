#pragma once
#include "platform/driver/driver.h"

namespace patrol {
class Engine;
// What the game needs of a new engine once its settings are read: a fresh
// run-wide state, store links and package name from the settings, the ad
// network's options.
void SetUpGame(Engine& engine, const DriverOptions& options);
} // namespace patrol
