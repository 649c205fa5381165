/*
 * Turns stored control inputs into part rotations, once per frame. The control methods only record
 * a value; Update scales the values by the turn factors and passes them to Hold, which rotates one
 * part and rewrites its local angles within limits. GameConstants::activeCharacter picks the
 * machine, and the parts of the others are left as they stand. All machines share the same four
 * inputs, so a value still held when the active machine changes drives the next one.
 */
#include "combat/crane_animations.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "state/game_constants.h"

namespace patrol {

namespace {

enum class Axis { X, Y, Z };

// Turns `part` by `degrees` about its own `axis`, then keeps only that
// axis's angle, clamped to [lo, hi]; the others become `rest` (0 for every
// part but the basket, which keeps its -90 degrees about y). The clamp reads
// the angle as the engine reports it, 0 to 360, so a part turned just below
// 0 reads near 360 and is pinned to its upper limit.
void Hold(GameObject& part, float degrees, Axis axis, float lo, float hi, Vec3 rest = {})
{
    Transform& t = *part.transform();
    const Vec3 axisVector = axis == Axis::X ? Vec3(1, 0, 0) : axis == Axis::Y ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
    // Rotating in the part's own space keeps the turn independent of how the parent is oriented.
    // The result is only a step on the way: the angles read back next are limited and written over
    // it.
    t.Rotate(axisVector, degrees, Space::Self);
    const Vec3 e = t.localEulerAngles();
    // Starting from `rest` rather than from the angles just read discards whatever the turn put on
    // the other two axes, so no drift builds up there.
    Vec3 held = rest;
    switch (axis) {
    case Axis::X:
        held.x = Mathf::Clamp(e.x, lo, hi);
        break;
    case Axis::Y:
        // With an input of 1, a factor of 5 and limits of 5 to 45, a hammer hand at 43 degrees
        // turns to 48 and is held at 45.
        held.y = Mathf::Clamp(e.y, lo, hi);
        break;
    case Axis::Z:
        held.z = Mathf::Clamp(e.z, lo, hi);
        break;
    }
    t.SetLocalEulerAngles(held);
}

} // namespace

void CraneAnimations::Describe(TypeBuilder<CraneAnimations>& t)
{
    t.Base<Behaviour>()
        .Field<&CraneAnimations::cutterMainBody>("cutterMainBody")
        .Field<&CraneAnimations::cutterHand>("cutterHand")
        .Field<&CraneAnimations::cutterTool>("cutterTool")
        .Field<&CraneAnimations::hammerMainBody>("hammerMainBody")
        .Field<&CraneAnimations::hammerHand>("hammerHand")
        .Field<&CraneAnimations::hammerTool>("hammerTool")
        .Field<&CraneAnimations::excavatorMainBody>("excavatorMainBody")
        .Field<&CraneAnimations::excavatorHand>("excavatorHand")
        .Field<&CraneAnimations::excavatorTool>("excavatorTool")
        .Field<&CraneAnimations::excavatorScoop>("excavatorScoop")
        .Field<&CraneAnimations::truckBasket>("truckBasket")
        .Field<&CraneAnimations::drill>("drill")
        .Field<&CraneAnimations::bodyTurnFactor>("bodyTurnFactor")
        .Field<&CraneAnimations::handTurnFactor>("handTurnFactor")
        .Field<&CraneAnimations::toolTurnFactor>("toolTurnFactor")
        .Field<&CraneAnimations::scoopTurnFactor>("scoopTurnFactor")
        .Field<&CraneAnimations::basketTurnFactor>("basketTurnFactor")
        .State<&CraneAnimations::bodyRotationVal>("bodyRotationVal")
        .State<&CraneAnimations::handRotationVal>("handRotationVal")
        .State<&CraneAnimations::toolRotationVal>("toolRotationVal")
        .State<&CraneAnimations::scoopRotationVal>("scoopRotationVal")
        .Op<&CraneAnimations::playDrill>("playDrill")
        .Op<&CraneAnimations::bodyRotation>("bodyRotation")
        .Op<&CraneAnimations::handRotation>("handRotation")
        .Op<&CraneAnimations::toolRotation>("toolRotation")
        .Op<&CraneAnimations::scoopRotation>("scoopRotation");
}

// Runs Hold on each part of the active machine even when its input is 0. A part whose scene angle
// lies outside its limits is therefore moved inside them on the first frame its machine is active.
// The step is per frame and not scaled by elapsed time, so the turning speed follows the frame
// rate.
void CraneAnimations::Update()
{
    const float body = bodyRotationVal * bodyTurnFactor;
    const float hand = handRotationVal * handTurnFactor;
    const float tool = toolRotationVal * toolTurnFactor;
    switch (GameConstants::activeCharacter) {
    case 1:
        Hold(*cutterMainBody, body, Axis::Z, 2, 100);
        Hold(*cutterHand, hand, Axis::X, 50, 120);
        Hold(*cutterTool, tool, Axis::X, 60, 160);
        break;
    case 2:
        Hold(*hammerMainBody, body, Axis::Z, 2, 100);
        Hold(*hammerHand, hand, Axis::Y, 5, 45);
        Hold(*hammerTool, tool, Axis::Y, 2, 45);
        break;
    case 3:
        Hold(*excavatorMainBody, body, Axis::Z, 2, 130);
        Hold(*excavatorHand, hand, Axis::X, 2, 65);
        Hold(*excavatorTool, tool, Axis::X, 2, 60);
        Hold(*excavatorScoop, scoopRotationVal * scoopTurnFactor, Axis::X, 2, 90);
        break;
    case 4:
        // The basket has no input of its own: it takes the body input, scaled by basketTurnFactor
        // instead of bodyTurnFactor. The rest angles keep its y at -90, which would otherwise be
        // reset to 0.
        Hold(*truckBasket, bodyRotationVal * basketTurnFactor, Axis::Z, 50, 100, {0, -90, 0});
        break;
    default:
        break;
    }
}

void CraneAnimations::playDrill(bool val)
{
    // Acts at once and does not look at activeCharacter, so the drill can run whichever machine is
    // active.
    drill->GetComponent<Animator>()->SetBool("isTrue", val);
}

void CraneAnimations::bodyRotation(float val)
{
    // One call per change of the control is enough, since Update reads the stored value every
    // frame.
    bodyRotationVal = val;
}
void CraneAnimations::handRotation(float val)
{
    handRotationVal = val;
}
void CraneAnimations::toolRotation(float val)
{
    toolRotationVal = val;
}
void CraneAnimations::scoopRotation(float val)
{
    scoopRotationVal = val;
}

} // namespace patrol
