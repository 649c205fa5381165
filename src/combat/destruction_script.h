#pragma once
// A piece of office or shop furniture that breaks under the objects thrown
// or fired at it ("hit"). Its own tag gives how many hits it takes: a chair
// breaks at the first, a cabinet, clock, fan or map at the second, a meeting
// table or water cooler at the third. Breaking swaps the intact model
// (child 1) for the broken one (child 0), drops the box collider, swallows
// the object that broke it and removes the piece 5 s later. A "Finish"
// surface swallows whatever hits it; a "breakV2" piece swallows and counts
// but never breaks. Wood cracks as it breaks; glass, a clock's face or a
// cooler's bottle shatters.
#include "platform/core/behaviour.h"

namespace patrol {

class DestructionScript final : public Behaviour {
public:
    int hitCount = 0; // hits taken from "hit" objects

    void OnCollisionEnter(Collision& collision) override;

    static void Describe(TypeBuilder<DestructionScript>& t);

private:
    // Hits at which a piece of this tag breaks; 0 for tags that never do.
    int Threshold() const;
    void Break(GameObject& hitter);
};

} // namespace patrol
