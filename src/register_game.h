#pragma once
namespace patrol {
// Registers the engine's types and every behaviour of the game. Safe to call
// more than once.
void RegisterGameTypes();
} // namespace patrol
