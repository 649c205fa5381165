/*
 * Ties a joint's enabled life to its record in the physics world: enabling enrols it, disabling or
 * destruction removes it.
 */
#include "platform/physics/joint.h"

#include "platform/core/engine.h"
#include "platform/core/type_registry.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace patrol {

Joint::~Joint()
{
    // Null after an earlier OnDisable, so the joint leaves only once.
    if (record_ != nullptr) world_->Leave(*this);
}

void Joint::Describe(TypeBuilder<Joint>& t)
{
    t.Base<Behaviour>().Field<&Joint::connectedBody>("connectedBody").Field<&Joint::breakForce>("breakForce");
}

void Joint::OnEnable()
{
    world_ = &PhysicsWorld::Of(Engine::Current());
    world_->Enrol(*this);
}

void Joint::OnDisable()
{
    if (record_ != nullptr) world_->Leave(*this);
}

} // namespace patrol
