#pragma once
namespace patrol {
// Registers every engine type once (content, bindings and the driver find
// them by name). Safe to call more than once.
void RegisterPlatformTypes();
} // namespace patrol
