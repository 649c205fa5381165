/*
 * Maps each bone to its object name by using the enumerator's value as a table index.
 */
#include "platform/anim/human_body_bones.h"

namespace patrol {
namespace {

constexpr std::string_view kNames[] = {
    "Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg",  "RightLowerLeg",
    "LeftFoot",      "RightFoot",    "Spine",         "Chest",         "UpperChest",
    "Neck",          "Head",         "LeftShoulder",  "RightShoulder", "LeftUpperArm",
    "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",      "RightHand",
    "LeftToes",      "RightToes",    "LeftEye",       "RightEye",      "Jaw",
};
// Catches a bone added on one side only, but not a changed order, so both lists must keep the same
// sequence.
static_assert(std::size(kNames) == static_cast<std::size_t>(HumanBodyBones::LastBone));

} // namespace

std::string_view HumanBoneName(HumanBodyBones bone)
{
    const auto i = static_cast<std::size_t>(bone);
    return i < std::size(kNames) ? kNames[i] : std::string_view();
}

} // namespace patrol
