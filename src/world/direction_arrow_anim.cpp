/*
 * Runs a ring of delayed calls: Start checks the settings and calls one(), and each step lights
 * its arrow and schedules the next, with three() leading back to one().
 */
#include "world/direction_arrow_anim.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

namespace patrol {

void DirectionArrowAnim::Describe(TypeBuilder<DirectionArrowAnim>& t)
{
    t.Base<Behaviour>()
        .Field<&DirectionArrowAnim::Arrows>("Arrows")
        .Field<&DirectionArrowAnim::interval>("interval")
        .Op<&DirectionArrowAnim::one>("one")
        .Op<&DirectionArrowAnim::two>("two")
        .Op<&DirectionArrowAnim::three>("three");
}

void DirectionArrowAnim::Start()
{
    // This must come before one(), which already uses `interval` for its first delay.
    interval = SafePeriod(interval, 0.7f, *gameObject(), "interval");
    CheckLampRow(Arrows, 3, *gameObject(), "Arrows");
    one();
}

void DirectionArrowAnim::one()
{
    Show(0);
    Invoke(&DirectionArrowAnim::two, interval);
}

void DirectionArrowAnim::two()
{
    Show(1);
    Invoke(&DirectionArrowAnim::three, interval);
}

void DirectionArrowAnim::three()
{
    Show(2);
    Invoke(&DirectionArrowAnim::one, interval);
}

void DirectionArrowAnim::Show(std::size_t lit)
{
    // All three are set on each step, so the previous arrow goes dark without being remembered.
    for (std::size_t i = 0; i < 3; ++i) SwitchLamp(Arrows, i, i == lit);
}

} // namespace patrol
