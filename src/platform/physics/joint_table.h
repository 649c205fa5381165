#pragma once
// The joints of one physics world (inside this folder only): builds each
// joint's Bullet constraint once its bodies are in the world, rebuilds it
// when a body or a setting changes, and breaks it when a step pulled on it
// harder than its breakForce.
#include "platform/core/ref.h"

#include <memory>
#include <vector>

namespace patrol {

class BulletWorld;
class Engine;
class Joint;
class Rigidbody;
struct BodyRecord;
struct JointRecord;

class JointTable {
public:
    JointTable(Engine& engine, BulletWorld& bullet);
    ~JointTable();
    JointTable(const JointTable&) = delete;
    JointTable& operator=(const JointTable&) = delete;

    void Enrol(Joint& j);
    void Leave(Joint& j);
    // Takes down every constraint on `b` (it is leaving the world); they are
    // built again at the next sync if they still can be.
    void Release(const BodyRecord& b);
    void Sync();
    // Around a step: clear the force readings, then break the joints that
    // were pulled too hard.
    void BeforeStep();
    void CheckBreaks();
    // After the step's contacts: OnJointBreak for each broken joint, then the
    // joint component goes.
    void DeliverBreaks();

private:
    struct Break {
        Ref<Joint> joint;
        float force; // N
    };

    void Build(JointRecord& j, BodyRecord& self, BodyRecord* other, const Rigidbody* connected);
    void Unbuild(JointRecord& j);

    Engine& engine_;
    BulletWorld& bullet_;
    std::vector<std::unique_ptr<JointRecord>> joints_; // enrolment order
    std::vector<Break> breaks_;
};

} // namespace patrol
