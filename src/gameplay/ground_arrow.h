#pragma once
// A ground marker of four parts that light up one after another, then all go
// dark, in a 2.5 s loop on the game clock (so it stands still while paused).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class GameObject;

class GroundArrow final : public Behaviour {
public:
    Ref<GameObject> man1;
    Ref<GameObject> man2;
    Ref<GameObject> man3;
    Ref<GameObject> man4;

    void Start() override;

    // The steps of the loop, 0.5 s apart.
    void changeman1();
    void changeman2();
    void changeman3();
    void changeman4();
    void changemanOff();

    static void Describe(TypeBuilder<GroundArrow>& t);
};

} // namespace patrol
