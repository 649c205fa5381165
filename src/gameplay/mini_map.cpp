/*
 * Keeps a top-down map current by moving a camera over the player and flat icons over the things
 * it marks. Start gathers vehicles and enemies into lists and sizes the mark lists to match, so a
 * thing's index finds its mark. LateUpdate then switches the map on or off, fits the camera's
 * viewport to the HUD rectangle and passes each mark through one lambda, which makes the icon on
 * first need and lets Place move or hide it.
 */
#include "gameplay/mini_map.h"

#include "combat/enemy_ai.h"
#include "combat/enemy_vehicle.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/in_play.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/quaternion.h"
#include "platform/core/type_builder.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/widget.h"

#include <algorithm>

namespace patrol {
namespace {

constexpr float kIconThickness = 0.2f; // world units: flat, but with a top face to light

} // namespace

void MiniMap::Describe(TypeBuilder<MiniMap>& t)
{
    t.Base<Behaviour>()
        .Field<&MiniMap::gpm>("gpm")
        .Field<&MiniMap::view>("view")
        .Field<&MiniMap::icon>("icon")
        .Field<&MiniMap::hideUnder>("hideUnder")
        .Field<&MiniMap::height>("height")
        .Field<&MiniMap::iconHeight>("iconHeight")
        .Field<&MiniMap::playerIconSize>("playerIconSize")
        .Field<&MiniMap::iconSize>("iconSize")
        .Field<&MiniMap::playerMaterial>("playerMaterial")
        .Field<&MiniMap::horseMaterial>("horseMaterial")
        .Field<&MiniMap::vehicleMaterial>("vehicleMaterial")
        .Field<&MiniMap::enemyMaterial>("enemyMaterial")
        .State<&MiniMap::enemiesShown>("enemiesShown");
}

void MiniMap::OnEnable()
{
    Show(Uncovered());
}

// An empty list leaves the map uncovered, and unset entries are skipped. A control whose parent is
// switched off does not count as covering.
bool MiniMap::Uncovered() const
{
    return std::none_of(hideUnder.begin(), hideUnder.end(),
                        [](const Ref<GameObject>& g) { return g && g->activeInHierarchy(); });
}

void MiniMap::OnDisable()
{
    Show(false);
}

// Looks the Widget up on each call because rect_ stays empty until Start has run, and OnEnable may
// call this earlier.
void MiniMap::Show(bool shown)
{
    if (view) view->enabled = shown;
    if (Widget* rect = gameObject()->GetComponent<Widget>()) rect->enabled = shown;
}

void MiniMap::Start()
{
    if (!gpm) gpm = FindObjectOfType<GamePlayManager>();
    rect_ = gameObject()->GetComponent<Widget>();
    // Every level's vehicles and enemies, the levels not played included:
    // an icon is made the first time its thing is out in play.
    ForEachLoadedObject(true, [&](GameObject& g) {
        for (EnemyVehicle* c : g.GetComponents<EnemyVehicle>()) vehicles_.emplace_back(c);
        for (EnemyAI* c : g.GetComponents<EnemyAI>()) soldiers_.emplace_back(c);
        for (AIEnemyController* c : g.GetComponents<AIEnemyController>()) gangsters_.emplace_back(c);
        return true;
    });
    vehicleMarks_.resize(vehicles_.size());
    enemyMarks_.resize(soldiers_.size() + gangsters_.size());
    // With the default iconHeight of 60 the player's icon lies at 62, the horse's at 61 and the
    // others at 60, gaps wider than an icon's thickness of 0.2.
    player_.lift = 2;
    horse_.lift = 1;
}

// The result replaces the whole mark, so the caller passes the old lift in to keep it.
MiniMap::Mark MiniMap::MakeIcon(const std::string& material, float size, float lift)
{
    GameObject* made = Instantiate(icon);
    if (auto* r = made->GetComponent<MeshRenderer>()) r->materials = {material};
    made->transform()->SetLocalScale(Vec3(size, kIconThickness, size));
    return {Ref<GameObject>(made), lift};
}

void MiniMap::Place(Mark& mark, const GameObject* thing)
{
    if (thing == nullptr) {
        if (mark.icon) mark.icon->SetActive(false);
        return;
    }
    const Transform& t = *thing->transform();
    Transform& i = *mark.icon->transform();
    // The thing's own height is left out, so the icons keep their stacking order on uneven ground;
    // copying yaw alone keeps them flat when the thing leans.
    i.SetPosition(Vec3(t.position().x, iconHeight + mark.lift, t.position().z));
    i.SetRotation(Quaternion::Euler(0, t.eulerAngles().y, 0));
    if (!mark.icon->activeSelf()) mark.icon->SetActive(true);
}

void MiniMap::LateUpdate()
{
    Show(Uncovered()); // a level's controls may have come over the corner, or gone
    FitViewport();
    const GameObject* player = gpm ? gpm->player.get() : nullptr;
    if (player != nullptr && view) {
        const Vec3 at = player->transform()->position();
        Transform& camera = *view->gameObject()->transform();
        camera.SetPosition(Vec3(at.x, at.y + height, at.z));
        camera.SetRotation(Quaternion::Euler(90, 0, 0)); // straight down, north up
    }
    // Material and size count only when the icon is made; later changes leave an existing icon as
    // it is. Place needs an icon whenever thing is set, so making comes first.
    const auto show = [&](Mark& mark, const GameObject* thing, const std::string& material, float size) {
        if (thing != nullptr && !mark.icon) mark = MakeIcon(material, size, mark.lift);
        Place(mark, thing);
    };
    show(player_, player != nullptr && player->activeInHierarchy() ? player : nullptr, playerMaterial,
         playerIconSize);
    const GameObject* horse = gpm ? gpm->horse.get() : nullptr;
    show(horse_, horse != nullptr && horse->activeInHierarchy() ? horse : nullptr, horseMaterial, iconSize);
    for (std::size_t v = 0; v < vehicles_.size(); ++v)
        show(vehicleMarks_[v], InPlay(vehicles_[v]) ? vehicles_[v]->gameObject() : nullptr, vehicleMaterial,
             iconSize * 1.4f);
    enemiesShown = 0;
    // c is read only after InPlay has passed. The count goes on while the map is covered.
    const auto enemy = [&](std::size_t mark, const auto& c) {
        const bool out = InPlay(c) && !c->isDead && !Aboard(*c->gameObject());
        enemiesShown += out ? 1 : 0;
        show(enemyMarks_[mark], out ? c->gameObject() : nullptr, enemyMaterial, iconSize);
    };
    for (std::size_t s = 0; s < soldiers_.size(); ++s) enemy(s, soldiers_[s]);
    // With 3 soldiers, the first gangster uses mark 3.
    for (std::size_t g = 0; g < gangsters_.size(); ++g) enemy(soldiers_.size() + g, gangsters_[g]);
}

// The rectangle's x and y are its centre, hence the half sizes taken off. If the canvas were 1600
// by 900 on a 2000 by 900 screen, scale is 1 and each side bar 200 pixels; a rectangle 200 wide
// centred at x 1500 starts at pixel 1600, giving viewportX 0.8 and viewportWidth 0.1.
void MiniMap::FitViewport()
{
    if (!view || !rect_) return;
    // The canvas is fitted into the screen with bars at the sides or top.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (w <= 0 || h <= 0) return;
    const float scale = std::min(w / Canvas::referenceWidth, h / Canvas::referenceHeight);
    const float left = (w - Canvas::referenceWidth * scale) / 2 + (rect_->x - rect_->width / 2) * scale;
    const float bottom = (h - Canvas::referenceHeight * scale) / 2 + (rect_->y - rect_->height / 2) * scale;
    view->viewportX = left / w;
    view->viewportY = bottom / h;
    view->viewportWidth = rect_->width * scale / w;
    view->viewportHeight = rect_->height * scale / h;
}

} // namespace patrol
