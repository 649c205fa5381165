#pragma once
// The limbs an animator's IK pass can pull towards a goal.
namespace patrol {

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

inline constexpr int kAvatarIKGoalCount = 4;

} // namespace patrol
