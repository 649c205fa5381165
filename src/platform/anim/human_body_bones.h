#pragma once
// The bones of a humanoid rig that game code looks up by role. A rig names
// the objects of its bones after them: the descendant of the animator's
// object called "RightLowerArm" is the right lower arm (see HumanBoneName).
#include <string_view>

namespace patrol {

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LastBone
};

// The object name that marks the bone in a rig: the enumerator's own name.
std::string_view HumanBoneName(HumanBodyBones bone);

} // namespace patrol
