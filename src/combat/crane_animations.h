#pragma once
// The construction machines of a level: a cutter, a hammer, an excavator and
// a basket truck. Every frame the machine chosen by activeCharacter (1 to 4,
// in that order) turns each of its parts by its rotation input times its
// turn factor about the part's own axis, and holds the part inside its
// angular limits with the two other local angles at 0. The inputs are set
// by the machine's on-screen controls (-1, 0 or 1 each); the drill runs on
// a control of its own.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class CraneAnimations final : public Behaviour {
public:
    Ref<GameObject> cutterMainBody, cutterHand, cutterTool;
    Ref<GameObject> hammerMainBody, hammerHand, hammerTool;
    Ref<GameObject> excavatorMainBody, excavatorHand, excavatorTool, excavatorScoop;
    Ref<GameObject> truckBasket;
    Ref<GameObject> drill; // its Animator's "isTrue" runs it
    // Degrees per unit of rotation input per frame.
    float bodyTurnFactor = 5;
    float handTurnFactor = 5;
    float toolTurnFactor = 5;
    float scoopTurnFactor = 5;
    float basketTurnFactor = 5;

    void Update() override;

    void playDrill(bool val);
    // The machine's controls: the rotation input of one part, held until
    // changed (0 stops it).
    void bodyRotation(float val);
    void handRotation(float val);
    void toolRotation(float val);
    void scoopRotation(float val);

    static void Describe(TypeBuilder<CraneAnimations>& t);

private:
    float bodyRotationVal = 0;
    float handRotationVal = 0;
    float toolRotationVal = 0;
    float scoopRotationVal = 0;
};

} // namespace patrol
