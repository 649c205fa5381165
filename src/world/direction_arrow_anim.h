#pragma once
// A chasing row of three arrows towards where the player must go: one arrow
// lit at a time, each for `interval` seconds, 0 then 1 then 2, for as long
// as the object lives.
#include "platform/core/behaviour.h"
#include "world/lamp_row.h"

namespace patrol {

class DirectionArrowAnim final : public Behaviour {
public:
    LampRow Arrows;        // exactly three, in chasing order
    float interval = 0.7f; // seconds each arrow stays lit

    void Start() override;

    void one();
    void two();
    void three();

    static void Describe(TypeBuilder<DirectionArrowAnim>& t);

private:
    // Only arrow `lit` on, and the next step after `interval`.
    void Show(std::size_t lit);
};

} // namespace patrol
