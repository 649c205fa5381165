/*
 * Fills a TypeRegistry with the physics types: the ForceMode enum with its four named values, then
 * the collider, rigid body and joint types, each under a string name.
 */
#include "platform/physics/register_physics.h"

#include "platform/core/type_registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/fixed_joint.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/ground_plane.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

namespace patrol {

void RegisterPhysicsTypes(TypeRegistry& r)
{
    // Each string is given apart from its enumerator, so a mode added to or renamed in ForceMode
    // keeps its old registration until this list changes too.
    r.AddEnum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                       {"Impulse", ForceMode::Impulse},
                                       {"VelocityChange", ForceMode::VelocityChange},
                                       {"Acceleration", ForceMode::Acceleration}});
    r.Add<Collider>("Collider");
    r.Add<BoxCollider>("BoxCollider");
    r.Add<SphereCollider>("SphereCollider");
    r.Add<CapsuleCollider>("CapsuleCollider");
    r.Add<GroundPlane>("GroundPlane");
    r.Add<Rigidbody>("Rigidbody");
    r.Add<Joint>("Joint");
    r.Add<FixedJoint>("FixedJoint");
    r.Add<HingeJoint>("HingeJoint");
}

} // namespace patrol
