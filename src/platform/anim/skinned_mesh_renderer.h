#pragma once
// A character's body shape; the same data as a mesh renderer, kept as its own
// type because content and game code ask for one or the other.
#include "platform/anim/renderer.h"

namespace patrol {

class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);
};

} // namespace patrol
