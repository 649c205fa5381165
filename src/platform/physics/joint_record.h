#pragma once
// What the physics world keeps for an enrolled joint (inside this folder only).
#include <array>
#include <btBulletDynamicsCommon.h>
#include <memory>

namespace patrol {

class Joint;
class Rigidbody;
struct BodyRecord;

struct JointRecord {
    Joint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint; // null until both bodies are in the world
    // Bullet fills this during each step; the applied force tells when the joint breaks.
    btJointFeedback feedback;
    BodyRecord* self = nullptr;  // the bodies it was built between
    BodyRecord* other = nullptr; // null: the world
    const Rigidbody* connected = nullptr;
    std::array<float, 6> fields{};
    bool broken = false; // broke this step; never rebuilt
    bool warned = false; // the log heard that the object has no Rigidbody
};

} // namespace patrol
