#pragma once
// Which hooks a behaviour type overrides, decided at compile time: a type
// that does not declare Update inherits Behaviour::Update, whose member
// pointer type names Behaviour.
#include "platform/core/behaviour.h"

#include <string>
#include <type_traits>
#include <typeinfo>

namespace patrol {

std::string DemangledName(const std::type_info& t);

template <class T> constexpr HookMask HookMaskOf()
{
    HookMask m = 0;
#define PATROL_HOOK_BIT(h)                                                                                   \
    if constexpr (!std::is_same_v<decltype(&T::h), decltype(&Behaviour::h)>) m |= HookBit(Hook::h);
    PATROL_HOOK_BIT(Awake)
    PATROL_HOOK_BIT(OnEnable)
    PATROL_HOOK_BIT(Start)
    PATROL_HOOK_BIT(FixedUpdate)
    PATROL_HOOK_BIT(Update)
    PATROL_HOOK_BIT(LateUpdate)
    PATROL_HOOK_BIT(OnGUI)
    PATROL_HOOK_BIT(OnDisable)
    PATROL_HOOK_BIT(OnDestroy)
    PATROL_HOOK_BIT(OnApplicationQuit)
    PATROL_HOOK_BIT(OnAnimatorIK)
    PATROL_HOOK_BIT(OnTriggerEnter)
    PATROL_HOOK_BIT(OnTriggerStay)
    PATROL_HOOK_BIT(OnTriggerExit)
    PATROL_HOOK_BIT(OnCollisionEnter)
    PATROL_HOOK_BIT(OnCollisionStay)
    PATROL_HOOK_BIT(OnCollisionExit)
    PATROL_HOOK_BIT(OnJointBreak)
    PATROL_HOOK_BIT(OnParticleCollision)
#undef PATROL_HOOK_BIT
    return m;
}

} // namespace patrol
