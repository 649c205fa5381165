#include "gameplay/target_pointer.h"

#include "combat/barrel_hit.h"
#include "combat/bear_animator.h"
#include "combat/enemy_ai.h"
#include "combat/my_particle_system.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/in_play.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_arrow.h"
#include "platform/ui/text.h"
#include "state/game_constants.h"
#include "world/my_look_at.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace patrol {
namespace {

constexpr float kStep = 8;     // canvas units the mark slides along the edge off a control
constexpr float kLabelGap = 6; // canvas units between the mark and its label
constexpr float kRadToDeg = 57.29578f;

// A point of the game's screen (pixels, lower-left origin) on the canvas,
// which the window fits into the screen with bars at the sides or top.
Vec2 ScreenToCanvas(Vec3 screen)
{
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    const float scale = std::min(w / Canvas::referenceWidth, h / Canvas::referenceHeight);
    if (scale <= 0) return {screen.x, screen.y};
    return {(screen.x - (w - Canvas::referenceWidth * scale) / 2) / scale,
            (screen.y - (h - Canvas::referenceHeight * scale) / 2) / scale};
}

bool Overlaps(const Widget& w, Vec2 centre, float width, float height)
{
    return std::abs(w.x - centre.x) * 2 < w.width + width && std::abs(w.y - centre.y) * 2 < w.height + height;
}

std::string Counted(int n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many) + " left";
}

// The nearest of the candidates to `from`, counting them in `count`.
struct Nearest {
    Vec3 from;
    GameObject* best = nullptr;
    float distance = std::numeric_limits<float>::max();
    int count = 0;

    void Offer(GameObject* g)
    {
        ++count;
        const float d = Vec3::Distance(from, g->transform()->position());
        if (d < distance) {
            distance = d;
            best = g;
        }
    }
};

} // namespace

void TargetPointer::Describe(TypeBuilder<TargetPointer>& t)
{
    t.Base<Behaviour>()
        .Field<&TargetPointer::gpm>("gpm")
        .Field<&TargetPointer::arrow>("arrow")
        .Field<&TargetPointer::label>("label")
        .Field<&TargetPointer::keepClear>("keepClear")
        .Field<&TargetPointer::margin>("margin")
        .Field<&TargetPointer::height>("height")
        .State<&TargetPointer::target>("target")
        .State<&TargetPointer::onScreen>("onScreen")
        .State<&TargetPointer::distance>("distance")
        .State<&TargetPointer::left>("left");
}

void TargetPointer::Start()
{
    if (!gpm) gpm = FindObjectOfType<GamePlayManager>();
    if (!arrow) arrow = gameObject()->GetComponentInChildren<PointerArrow>(true);
    ForEachLoadedObject(true, [&](GameObject& g) {
        for (EnemyAI* c : g.GetComponents<EnemyAI>()) soldiers_.emplace_back(c);
        for (AIEnemyController* c : g.GetComponents<AIEnemyController>()) gangsters_.emplace_back(c);
        for (barrelHit* c : g.GetComponents<barrelHit>()) barrels_.emplace_back(c);
        for (MyParticleSystem* c : g.GetComponents<MyParticleSystem>()) fires_.emplace_back(c);
        for (BearAnimator* c : g.GetComponents<BearAnimator>()) bears_.emplace_back(c);
        return true;
    });
}

void TargetPointer::OnGUI()
{
    if (Time::frameCount() == placedInFrame_) return;
    placedInFrame_ = Time::frameCount();
    const Camera* view = Camera::Drawing();
    const GameObject* player = gpm->player.get();
    // A completed mission has nothing left to point at (and the run already
    // names the next level, whose targets are not this one's).
    if (view == nullptr || player == nullptr || GameConstants::isLevelComplete) {
        target = nullptr;
        Show(false);
        return;
    }
    const Vec3 from = player->transform()->position();
    const std::string text = Choose(from);
    if (!target) {
        Show(false);
        return;
    }
    const Vec3 aim = target->transform()->position() + Vec3(0, height, 0);
    distance = Vec3::Distance(from, target->transform()->position());
    label->text = text;
    Show(true);
    Place(view->WorldToScreenPoint(aim));
}

std::string TargetPointer::Choose(Vec3 from)
{
    target = nullptr;
    left = 0;
    Nearest nearest{from};
    const int level = GameConstants::activeLevel;
    if (level == 5) {
        // The burning car, then the city shop: whichever fire still burns.
        for (const Ref<MyParticleSystem>& fire : fires_) {
            if (!InPlay(fire)) continue;
            const bool burning = (fire->fireHigh && fire->fireHigh->activeSelf()) ||
                                 (fire->fireMedium && fire->fireMedium->activeSelf()) ||
                                 (fire->fireLow && fire->fireLow->activeSelf());
            if (burning) nearest.Offer(fire->gameObject());
        }
        target = nearest.best;
        left = nearest.count;
        return Counted(left, "fire", "fires");
    }
    if (level == 2) {
        // Every barrel rammed counts towards the bear's end.
        for (const Ref<barrelHit>& barrel : barrels_)
            if (InPlay(barrel) && barrel->gameObject()->CompareTag("barrel") && !barrel->oneTimeCheck)
                nearest.Offer(barrel->gameObject());
        if (nearest.best != nullptr) {
            target = nearest.best;
            left = nearest.count;
            return Counted(left, "barrel", "barrels");
        }
        for (const Ref<BearAnimator>& bear : bears_)
            if (InPlay(bear) && !bear->bearDead) nearest.Offer(bear->gameObject());
        target = nearest.best;
        left = nearest.count;
        return "The bear " + std::to_string(Mathf::RoundToInt(nearest.distance)) + " m";
    }
    // The gang once it is out on the street.
    for (const Ref<EnemyAI>& enemy : soldiers_)
        if (InPlay(enemy) && !enemy->isDead && !Aboard(*enemy->gameObject()))
            nearest.Offer(enemy->gameObject());
    for (const Ref<AIEnemyController>& enemy : gangsters_)
        if (InPlay(enemy) && !enemy->isDead && !Aboard(*enemy->gameObject()))
            nearest.Offer(enemy->gameObject());
    if (nearest.best != nullptr) {
        target = nearest.best;
        left = nearest.count;
        return Counted(left, "enemy", "enemies");
    }
    // Otherwise where the rider's arrows point: the vehicle to catch.
    for (const Ref<GameObject>& a : gpm->arrow) {
        const MyLookAt* look = a ? a->GetComponent<MyLookAt>() : nullptr;
        const Transform* followed = look != nullptr ? look->target.get() : nullptr;
        if (followed == nullptr || !followed->gameObject()->activeInHierarchy()) continue;
        target = followed->gameObject();
        left = 1;
        return std::to_string(Mathf::RoundToInt(Vec3::Distance(from, followed->position()))) + " m";
    }
    return {};
}

void TargetPointer::Place(Vec3 screen)
{
    const Vec2 at = ScreenToCanvas(screen);
    const float w = Canvas::referenceWidth, h = Canvas::referenceHeight;
    const Vec2 centre{w / 2, h / 2};
    onScreen = screen.z > 0 && at.x >= margin && at.x <= w - margin && at.y >= margin && at.y <= h - margin;
    Vec2 mark;
    Vec2 inwards; // from the mark towards the middle of the screen: where the label goes
    if (onScreen) {
        // Over the target, pointing down at it, the label above; a target
        // behind a control is marked from just above the control, so the
        // mark never hides a button.
        mark = {at.x, std::min(at.y + arrow->height / 2, h - margin)};
        arrow->angle = 180;
        inwards = {0, 1};
        auto covered = [&] {
            return Covers(mark, arrow->width, arrow->height) ||
                   Covers(LabelAt(mark, inwards), label->width, label->height);
        };
        while (mark.y < h - margin && covered()) mark.y = std::min(mark.y + kStep, h - margin);
        if (covered()) {
            // No room above: from the top edge, still pointing down, the label under it.
            inwards = {0, -1};
            mark = ClearOnEdge({std::clamp(at.x, margin, w - margin), h - margin}, inwards);
        }
    } else {
        // At the edge on the target's side; behind the camera, the side is
        // the mirror of where the point projects.
        Vec2 d{at.x - centre.x, at.y - centre.y};
        if (screen.z <= 0) d = Vec2{-d.x, -d.y};
        if (std::abs(d.x) < 1e-3f && std::abs(d.y) < 1e-3f) d = Vec2{0, -1};
        const float halfW = w / 2 - margin, halfH = h / 2 - margin;
        const float far = std::numeric_limits<float>::max();
        const float t = std::min(std::abs(d.x) > 1e-6f ? halfW / std::abs(d.x) : far,
                                 std::abs(d.y) > 1e-6f ? halfH / std::abs(d.y) : far);
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        inwards = {-d.x / length, -d.y / length};
        arrow->angle = std::atan2(d.x, d.y) * kRadToDeg;
        mark = ClearOnEdge({centre.x + d.x * t, centre.y + d.y * t}, inwards);
    }
    arrow->x = mark.x;
    arrow->y = mark.y;
    // The objects stand at their canvas points too, so where the mark and
    // its label are reads as their position (the driver's `pos`).
    arrow->transform()->SetLocalPosition({mark.x, mark.y, 0});
    const Vec2 beside = LabelAt(mark, inwards);
    for (Widget* part : label->gameObject()->GetComponents<Widget>()) {
        part->x = beside.x;
        part->y = beside.y;
    }
    label->transform()->SetLocalPosition({beside.x, beside.y, 0});
}

Vec2 TargetPointer::LabelAt(Vec2 mark, Vec2 inwards) const
{
    const float w = Canvas::referenceWidth, h = Canvas::referenceHeight;
    const float reach = (std::abs(inwards.x) * (label->width + arrow->width) +
                         std::abs(inwards.y) * (label->height + arrow->height)) /
                            2 +
                        kLabelGap;
    return {std::clamp(mark.x + inwards.x * reach, label->width / 2, w - label->width / 2),
            std::clamp(mark.y + inwards.y * reach, label->height / 2, h - label->height / 2)};
}

Vec2 TargetPointer::ClearOnEdge(Vec2 mark, Vec2 inwards) const
{
    // The edge as one loop: along the bottom to the right, up the right
    // side, back along the top, down the left side.
    const float w = Canvas::referenceWidth - 2 * margin, h = Canvas::referenceHeight - 2 * margin;
    const float loop = 2 * (w + h);
    auto point = [&](float s) -> Vec2 {
        s = std::fmod(std::fmod(s, loop) + loop, loop);
        if (s < w) return {margin + s, margin};
        if (s < w + h) return {margin + w, margin + s - w};
        if (s < 2 * w + h) return {margin + w - (s - w - h), margin + h};
        return {margin, margin + h - (s - 2 * w - h)};
    };
    auto clear = [&](Vec2 at) {
        return !Covers(at, arrow->width, arrow->height) &&
               !Covers(LabelAt(at, inwards), label->width, label->height);
    };
    const float x = mark.x - margin, y = mark.y - margin;
    const float along = std::abs(y) < 0.5f       ? x
                        : std::abs(x - w) < 0.5f ? w + y
                        : std::abs(y - h) < 0.5f ? w + h + (w - x)
                                                 : 2 * w + h + (h - y);
    // The nearest free place either way round.
    for (float step = 0; step < loop / 2; step += kStep) {
        if (clear(point(along - step))) return point(along - step);
        if (clear(point(along + step))) return point(along + step);
    }
    return mark;
}

bool TargetPointer::Covers(Vec2 centre, float width, float height) const
{
    for (const Ref<Widget>& w : keepClear)
        if (w && w->enabled && w->gameObject()->activeInHierarchy() && Overlaps(*w, centre, width, height))
            return true;
    return false;
}

void TargetPointer::Show(bool shown)
{
    if (!shown) onScreen = false;
    if (arrow && arrow->gameObject()->activeSelf() != shown) arrow->gameObject()->SetActive(shown);
    if (label && label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
}

} // namespace patrol
