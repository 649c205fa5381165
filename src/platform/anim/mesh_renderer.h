#pragma once
// A rigid shape: a wall, a car body, a crate.
#include "platform/anim/renderer.h"

namespace patrol {

class MeshRenderer final : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
};

} // namespace patrol
