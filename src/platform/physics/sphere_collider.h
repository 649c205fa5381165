#pragma once
// A sphere-shaped collider around `center`. Under non-uniform scale the
// sphere takes the largest axis.
#include "platform/physics/collider.h"

namespace patrol {

class SphereCollider : public Collider {
public:
    float radius = 0.5f; // m, before scale

    Vec3 ClosestPoint(Vec3 worldPoint) const override;

    static void Describe(TypeBuilder<SphereCollider>& t);

private:
    ShapeFields shapeFields() const override { return {radius, 0, 0, 0}; }
    btCollisionShape* MakeShape(Vec3 scale) const override;
    float worldRadius() const;
};

} // namespace patrol
