#pragma once
// Conversions between the engine's math types and Bullet's (inside this
// folder only). Both use the same quaternion and cross-product formulas, so
// values carry over component by component.
#include "platform/core/quaternion.h"
#include "platform/core/vec3.h"

#include <btBulletDynamicsCommon.h>

namespace patrol {

inline btVector3 ToBt(Vec3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(Quaternion q)
{
    return {q.x, q.y, q.z, q.w};
}
inline btTransform ToBt(Vec3 position, Quaternion rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}
inline Vec3 FromBt(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
inline Quaternion FromBt(const btQuaternion& q)
{
    return {q.x(), q.y(), q.z(), q.w()};
}

// Exact comparison: a pose that differs in any bit has moved.
inline bool SameRotation(Quaternion a, Quaternion b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace patrol
