#pragma once
// A vehicle's level of detail. Farther than `distance` from the camera
// drawing the frame it shows its `far` look (a plain model drawn in two
// batches a kind however many are on the street: dark glass, lamps painted
// on, wheels fixed, nothing inside) instead of its `near` one, and the near
// one again once the camera comes within nine tenths of that, so a camera
// hovering at the edge does not make it flicker. With no camera drawing,
// it stays as it is. Which camera draws is looked up twice a second, not
// every frame (the lookup goes through every object of the scene).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Camera;
class GameObject;

class FarLook final : public Behaviour {
public:
    Ref<GameObject> near;
    Ref<GameObject> far;
    float distance = 45; // m from the camera

    // Run-time state: the far look is the one shown.
    bool isFar = false;

    void LateUpdate() override;

    static void Describe(TypeBuilder<FarLook>& t);

private:
    Ref<Camera> camera_;    // the camera drawing, as last looked up
    float lookAgainAt_ = 0; // unscaled s
};

} // namespace patrol
