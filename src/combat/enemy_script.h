#pragma once
// A fleeing runner (thief, biker) on an editor-made path: the first frame the
// level is alerted he starts running, or runs faster, depending on the
// level; once dead his mover is held stopped.
#include "platform/core/behaviour.h"

namespace patrol {

class EnemyScript final : public Behaviour {
public:
    bool alertCheck = false; // the alert has been handled
    bool isDead = false;

    void Update() override;

    void startRunning();
    // Called by level content when the runner is to die.
    void Death();

    static void Describe(TypeBuilder<EnemyScript>& t);
};

} // namespace patrol
