#pragma once
// The HUD's pointer to the mission's current target: the fleeing vehicle the
// rider's arrows follow, then the gang it released; in level 2 the barrels
// still standing (with how many are left), then the bear; in level 5 the
// fires. While the target is in view the arrow stands over it, pointing
// down; otherwise it waits at the screen's edge on the target's side,
// pointing that way, kept clear of the controls listed in `keepClear`. Its
// label tells how far the target is, or how many are left. With nothing to
// point at (the gang beaten, no camera drawing) arrow and label hide. The
// mark's and the label's objects stand at their canvas points (x, y, 0).
// It looks in the GUI's first pass, once every camera has been placed for
// the frame.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec2.h"
#include "platform/core/vec3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace patrol {

class AIEnemyController;
class BearAnimator;
class EnemyAI;
class GameObject;
class GamePlayManager;
class MyParticleSystem;
class barrelHit;
class PointerArrow;
class Text;
class Widget;

class TargetPointer final : public Behaviour {
public:
    Ref<GamePlayManager> gpm;           // found at start when not set
    Ref<PointerArrow> arrow;            // the mark; the one on this object when not set
    Ref<Text> label;                    // distance or count, beside the mark
    std::vector<Ref<Widget>> keepClear; // controls the mark at the edge never lies on
    float margin = 48;                  // canvas units kept between the mark and the screen's edge
    float height = 2.2f;                // world units above the target's origin the mark points at

    // Run-time state: what is pointed at, whether it is in view, how far it
    // is from the player (world units) and how many are left to deal with.
    Ref<GameObject> target;
    bool onScreen = false;
    float distance = 0;
    int left = 0;

    void Start() override;
    void OnGUI() override;

    static void Describe(TypeBuilder<TargetPointer>& t);

private:
    // Chooses `target` and `left` for the level as it stands, and the label's text.
    std::string Choose(Vec3 from);
    // Where the mark goes for a target at `screen` (canvas units, z the depth).
    void Place(Vec3 screen);
    // Where the label goes for the mark at `mark`, on the side of the screen's middle.
    Vec2 LabelAt(Vec2 mark, Vec2 inwards) const;
    // The place on the edge nearest `mark` (itself on the edge) where
    // neither the mark nor its label covers one of `keepClear`.
    Vec2 ClearOnEdge(Vec2 mark, Vec2 inwards) const;
    // Whether a rectangle (canvas units, about its centre) lies on one of `keepClear`.
    bool Covers(Vec2 centre, float width, float height) const;
    void Show(bool shown);

    // What the level can ask for, gathered once: the scene makes no new ones.
    std::vector<Ref<EnemyAI>> soldiers_;
    std::vector<Ref<AIEnemyController>> gangsters_;
    std::vector<Ref<barrelHit>> barrels_;
    std::vector<Ref<MyParticleSystem>> fires_;
    std::vector<Ref<BearAnimator>> bears_;
    std::int64_t placedInFrame_ = -1; // the GUI runs twice a frame; once is enough
};

} // namespace patrol
