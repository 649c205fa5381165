#pragma once
// Circles its object about the vertical through where `target` stood at the
// start, 20 × `speedMod` degrees per second of game time (a full circle in
// 1.8 s with the default factor), facing that centre at the start: a horse
// on show in a menu, a camera sweeping round a scene. A target that moves
// later does not move the circle.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

namespace patrol {

class GameObject;

class RotateAround final : public Behaviour {
public:
    Ref<GameObject> target;
    float speedMod = 10; // speed factor: 20 × speedMod degrees per second

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<RotateAround>& t);

private:
    Vec3 point; // the centre of the circle, taken at start
};

} // namespace patrol
