#pragma once
// A soldier's flinch when a blow lands, so the player sees his shot tell:
// the soldier's body leans back and eases upright again over `duration`,
// showing `flashMaterial` for the first `flashTime` of it. Every blow goes
// through EnemyAI.Damage, which plays it; a new blow starts it afresh.
#include "platform/core/behaviour.h"
#include "platform/core/quaternion.h"
#include "platform/core/ref.h"

#include <string>
#include <utility>
#include <vector>

namespace patrol {

class Renderer;
class Transform;

class HitReaction final : public Behaviour {
public:
    Ref<Transform> body;       // what leans: the soldier's visible model
    float leanDegrees = 14.0f; // backwards, at the moment of the blow
    float duration = 0.3f;     // s of game time back to upright
    float flashTime = 0.1f;    // s the body shows the flash
    std::string flashMaterial = "HitFlash";

    void Awake() override;
    void LateUpdate() override;

    void Play();

    static void Describe(TypeBuilder<HitReaction>& t);

private:
    float left = 0.0f;                                          // s of the reaction still to run
    Quaternion upright;                                         // the body's own local rotation
    std::vector<std::pair<Ref<Renderer>, std::string>> flashed; // and the material each had

    void EndFlash();
};

} // namespace patrol
