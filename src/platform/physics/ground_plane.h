#pragma once
// The level's ground: a static, infinite horizontal plane at the height of
// the object (center.y applied); everything below it is solid. It never moves
// with a rigid body.
#include "platform/physics/collider.h"

namespace patrol {

class GroundPlane : public Collider {
public:
    Vec3 ClosestPoint(Vec3 worldPoint) const override;

    static void Describe(TypeBuilder<GroundPlane>& t);

private:
    ShapeFields shapeFields() const override { return {0, 0, 0, 0}; }
    btCollisionShape* MakeShape(Vec3 scale) const override;
    bool isGround() const override { return true; }
};

} // namespace patrol
