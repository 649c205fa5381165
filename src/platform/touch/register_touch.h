#pragma once
namespace patrol {

class TypeRegistry;

// On-screen buttons and stick, and the auto-rotator.
void RegisterTouchTypes(TypeRegistry& r);

} // namespace patrol
