/*
 * A collision passes through a chain of tag tests: the hitter must be tagged "hit", then the
 * prop's own tag picks swallowing, counting or breaking. Breakable props get their hit number from
 * the table through Threshold, and Break looks the same table up again for the sound. hitCount is
 * the state kept between collisions.
 */
#include "combat/destruction_script.h"

#include "platform/audio/audio_source.h"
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

// One row per breakable tag. A new kind of furniture needs only a row here, as both Threshold and
// Break search by tag.
struct Piece {
    std::string_view tag;
    int breaksAt; // hits; 1 breaks at the first without counting
    const char* breakClip;
};

constexpr const char* kWood = "wood_break";
constexpr const char* kGlass = "glass_break";
constexpr Piece kPieces[] = {
    {"movingChair", 1, kWood}, {"chair", 1, kWood}, {"meetingTable", 3, kWood}, {"cabinet", 2, kWood},
    {"clock", 2, kGlass},      {"fan", 2, kGlass},  {"map", 2, kGlass},         {"cooler", 3, kGlass},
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
    // A tag outside the table ends here, so the hitter survives and nothing is counted.
    if (breaksAt == 0) return;
    // Chairs go at the first hit and keep no count; the rest break when the
    // count reaches their number exactly, so later hits only raise it.
    if (breaksAt == 1) {
        Break(*hitter);
        return;
    }
    // A meeting table breaks at 3: hits one and two only raise the count, the third calls Break,
    // and a fourth makes it 4, so Break does not run again during the 5 s before removal.
    if (++hitCount == breaksAt) Break(*hitter);
}

void DestructionScript::Break(GameObject& hitter)
{
    Destroy(&hitter);
    for (const Piece& p : kPieces)
        if (CompareTag(p.tag)) AudioSource::PlayClipAtPoint(p.breakClip, transform()->position());
    // The collider goes at once because the object itself stays for kBrokenLifetime to show the
    // broken model.
    GetComponent<BoxCollider>()->enabled = false;
    // The models are found by child position, so their order in the hierarchy must be kept.
    transform()->GetChild(1)->gameObject()->SetActive(false);
    transform()->GetChild(0)->gameObject()->SetActive(true);
    Destroy(gameObject(), kBrokenLifetime);
}

} // namespace patrol
