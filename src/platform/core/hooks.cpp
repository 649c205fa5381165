/*
 * Turns a hook into its name by indexing a table with the enum value, so the names must stay in
 * the order in which Hook declares them.
 */
#include "platform/core/hooks.h"

namespace patrol {

const char* HookName(Hook h)
{
    static constexpr const char* names[] = {
        "Awake",           "OnEnable",        "Start",         "FixedUpdate",         "Update",
        "LateUpdate",      "OnGUI",           "OnDisable",     "OnDestroy",           "OnApplicationQuit",
        "OnAnimatorIK",    "OnTriggerEnter",  "OnTriggerStay", "OnTriggerExit",       "OnCollisionEnter",
        "OnCollisionStay", "OnCollisionExit", "OnJointBreak",  "OnParticleCollision",
    };
    // Catches a missing name, not two swapped ones.
    static_assert(sizeof(names) / sizeof(names[0]) == static_cast<int>(Hook::Count));
    return names[static_cast<int>(h)];
}

} // namespace patrol
