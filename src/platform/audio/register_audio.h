#pragma once

namespace patrol {

class TypeRegistry;

// The audio components, by the names content and the driver use.
void RegisterAudioTypes(TypeRegistry& r);

} // namespace patrol
