#pragma once
// The figures of the loading overlay: four pictures that appear one by one,
// half a second apart, stay complete for half a second, vanish together and
// start again half a second later (2.5 s a cycle, on the game clock, so a
// paused game stops them). The cycle starts when the object first becomes
// active.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class Image;

class loadingScript final : public Behaviour {
public:
    static constexpr float step = 0.5f; // s between two steps of the cycle

    Ref<Image> man1;
    Ref<Image> man2;
    Ref<Image> man3;
    Ref<Image> man4;

    void Start() override;

    void changeman1();
    void changeman2();
    void changeman3();
    void changeman4();
    void changemanOff();

    static void Describe(TypeBuilder<loadingScript>& t);
};

} // namespace patrol
