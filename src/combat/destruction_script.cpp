#include "combat/destruction_script.h"

#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"

#include <string_view>

namespace patrol {

namespace {

constexpr float kBrokenLifetime = 5; // s the broken model stays

struct Piece {
    std::string_view tag;
    int breaksAt; // hits; 1 breaks at the first without counting
};

constexpr Piece kPieces[] = {
    {"movingChair", 1}, {"chair", 1}, {"meetingTable", 3}, {"cabinet", 2},
    {"clock", 2},       {"fan", 2},   {"map", 2},          {"cooler", 3},
};

} // namespace

void DestructionScript::Describe(TypeBuilder<DestructionScript>& t)
{
    t.Base<Behaviour>().Field<&DestructionScript::hitCount>("hitCount");
}

int DestructionScript::Threshold() const
{
    for (const Piece& p : kPieces)
        if (CompareTag(p.tag)) return p.breaksAt;
    return 0;
}

void DestructionScript::OnCollisionEnter(Collision& collision)
{
    GameObject* hitter = collision.gameObject;
    if (hitter == nullptr || !hitter->CompareTag("hit")) return;
    if (CompareTag("Finish")) {
        Destroy(hitter);
        return;
    }
    if (CompareTag("breakV2")) {
        Destroy(hitter);
        ++hitCount;
        return;
    }
    const int breaksAt = Threshold();
    if (breaksAt == 0) return;
    // Chairs go at the first hit and keep no count; the rest break when the
    // count reaches their number exactly, so later hits only raise it.
    if (breaksAt == 1) {
        Break(*hitter);
        return;
    }
    if (++hitCount == breaksAt) Break(*hitter);
}

void DestructionScript::Break(GameObject& hitter)
{
    Destroy(&hitter);
    GetComponent<BoxCollider>()->enabled = false;
    transform()->GetChild(1)->gameObject()->SetActive(false);
    transform()->GetChild(0)->gameObject()->SetActive(true);
    Destroy(gameObject(), kBrokenLifetime);
}

} // namespace patrol
