#pragma once
// A capsule-shaped collider around `center`: a cylinder with hemispherical
// ends along one local axis. `height` is the whole length, ends included.
#include "platform/physics/collider.h"

namespace patrol {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f; // m, before scale
    float height = 2;    // m, before scale
    int direction = 1;   // the capsule's axis: 0 = x, 1 = y, 2 = z

    Vec3 ClosestPoint(Vec3 worldPoint) const override;

    static void Describe(TypeBuilder<CapsuleCollider>& t);

private:
    struct Extent {
        float radius;      // world, m
        float halfSegment; // world, m: centre to the centre of either end sphere
        Vec3 axis;         // world, unit
    };

    ShapeFields shapeFields() const override { return {radius, height, static_cast<float>(direction), 0}; }
    btCollisionShape* MakeShape(Vec3 scale) const override;
    int axisIndex() const;
    // The world extent for the given lossy scale and (already checked) sizes.
    Extent extent(Vec3 scale, float radiusValue, float heightValue) const;
};

} // namespace patrol
