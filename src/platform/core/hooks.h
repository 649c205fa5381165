#pragma once
// The callbacks a behaviour may override. A behaviour type's hook mask says
// which of them it overrides, found at compile time, so that the frame loop
// files each instance only in the lists it needs.
#include <cstdint>

namespace patrol {

enum class Hook : std::uint32_t {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    Update,
    LateUpdate,
    OnGUI,
    OnDisable,
    OnDestroy,
    OnApplicationQuit,
    OnAnimatorIK,
    OnTriggerEnter,
    OnTriggerStay,
    OnTriggerExit,
    OnCollisionEnter,
    OnCollisionStay,
    OnCollisionExit,
    OnJointBreak,
    OnParticleCollision,
    Count
};

using HookMask = std::uint32_t;

constexpr HookMask HookBit(Hook h)
{
    return HookMask{1} << static_cast<std::uint32_t>(h);
}

const char* HookName(Hook h);

// The hooks the frame loop calls every frame (or every fixed step) from lists.
enum class FrameList : std::uint8_t { FixedUpdate, Update, LateUpdate, OnGUI, Count };

} // namespace patrol
