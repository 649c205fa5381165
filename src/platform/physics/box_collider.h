#pragma once
// A box-shaped collider centred on `center`, `size` wide in the object's
// local axes (before scale).
#include "platform/physics/collider.h"

namespace patrol {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};

    Vec3 ClosestPoint(Vec3 worldPoint) const override;

    static void Describe(TypeBuilder<BoxCollider>& t);

private:
    ShapeFields shapeFields() const override { return {size.x, size.y, size.z, 0}; }
    btCollisionShape* MakeShape(Vec3 scale) const override;
};

} // namespace patrol
