/*
 * Picks which cameras to draw with and converts between world and screen points. Cameras enter a
 * shared list when enabled and leave it when disabled, and the static pickers read that list
 * first, walking the scene only when its order must settle a choice between several. The
 * conversions work from the viewport, the aspect ratio and half the visible height, so the two
 * directions undo each other for a point in front of the camera.
 */
#include "platform/render/camera.h"

#include "platform/app/screen.h"
#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace patrol {
namespace {

constexpr float kDegToRad = 3.14159265f / 180.0f;

// The cameras enabled on active objects, in the order they were enabled.
std::vector<Ref<Camera>>& Live()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Half the visible height at one world unit in front of the camera, and the
// same across, so that screen and view space meet without a matrix inverse.
float HalfHeightAt(const Camera& c, float distance)
{
    // An orthographic view is equally tall at every distance, so distance counts only for
    // perspective: 60 degrees at distance 10 gives tan(30°) * 10, about 5.77.
    return c.orthographic ? c.orthographicSize : std::tan(c.fieldOfView * kDegToRad / 2) * distance;
}

} // namespace

void Camera::Describe(TypeBuilder<Camera>& t)
{
    t.Base<Behaviour>()
        .Field<&Camera::fieldOfView>("fieldOfView")
        .Field<&Camera::nearClipPlane>("nearClipPlane")
        .Field<&Camera::farClipPlane>("farClipPlane")
        .Field<&Camera::depth>("depth")
        .Field<&Camera::orthographic>("orthographic")
        .Field<&Camera::orthographicSize>("orthographicSize")
        .Field<&Camera::backgroundColor>("backgroundColor")
        .Field<&Camera::viewportX>("viewportX")
        .Field<&Camera::viewportY>("viewportY")
        .Field<&Camera::viewportWidth>("viewportWidth")
        .Field<&Camera::viewportHeight>("viewportHeight")
        .Field<&Camera::mapView>("mapView");
}

Camera* Camera::main()
{
    // The enabled cameras are few: when one alone is tagged, no need to walk
    // the scene (a city's thousands of objects) for the first in its order.
    Camera* only = nullptr;
    int tagged = 0;
    // The list is in enabling order, not scene order, so it can answer only when at most one
    // camera qualifies; the count decides that.
    for (const Ref<Camera>& c : Live())
        if (c && c->enabled && c->gameObject()->CompareTag("MainCamera")) only = c.get(), ++tagged;
    if (tagged <= 1) return only;
    Camera* found = nullptr;
    // Returning true moves on to the next object and false ends the walk, so the first match in
    // scene order is kept.
    ForEachLoadedObject(false, [&](GameObject& g) {
        if (!g.CompareTag("MainCamera")) return true;
        for (Camera* c : g.GetComponents<Camera>())
            if (c->enabled) {
                found = c;
                return false;
            }
        return true;
    });
    return found;
}

Camera* Camera::Drawing()
{
    // As above: the scene's order decides only between cameras of the same depth.
    Camera* best = nullptr;
    // The number of cameras sharing the highest depth so far. A deeper one starts it again at 1:
    // depths 0, 0, 5 end with one camera and need no walk.
    int ties = 0;
    for (const Ref<Camera>& c : Live()) {
        if (!c || !c->enabled || !c->FullScreen()) continue;
        if (best == nullptr || c->depth > best->depth)
            best = c.get(), ties = 1;
        else if (c->depth == best->depth)
            ++ties;
    }
    if (ties <= 1) return best;
    best = nullptr;
    // The strict comparison keeps the first of equal depths, which here is the first in scene
    // order.
    for (Camera* c : FindObjectsOfType<Camera>())
        if (c->enabled && c->FullScreen() && (best == nullptr || c->depth > best->depth)) best = c;
    return best;
}

std::vector<Camera*> Camera::Insets()
{
    std::vector<Camera*> insets;
    for (const Ref<Camera>& c : Live())
        if (c && c->enabled && !c->FullScreen()) insets.push_back(c.get());
    // Stable, so insets of equal depth stay in the order they were enabled, and the later one
    // comes later in the result.
    std::stable_sort(insets.begin(), insets.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return insets;
}

bool Camera::FullScreen() const
{
    // A viewport reaching past the edges still counts as full: x -0.1 with width 1.2 ends at 1.1.
    // One at x 0 with width 0.9 is an inset.
    return viewportX <= 0 && viewportY <= 0 && viewportX + viewportWidth >= 1 &&
           viewportY + viewportHeight >= 1;
}

void Camera::OnEnable()
{
    Live().push_back(Ref<Camera>(this));
}

void Camera::OnDisable()
{
    // Also drops entries whose camera is already gone.
    std::erase_if(Live(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::aspect()
{
    const int h = Screen::height();
    // With no screen height the ratio falls back to 16:9, which avoids a division by zero.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 16.0f / 9.0f;
}

float Camera::viewAspect() const
{
    // On a 1280 × 720 screen, a viewport 0.25 wide and 0.5 high gives 1.78 * 0.25 / 0.5, about
    // 0.89.
    return viewportHeight > 0 ? aspect() * viewportWidth / viewportHeight : aspect();
}

Matrix4x4 Camera::worldToCameraMatrix() const
{
    const Transform* t = gameObject()->transform();
    // The scale is left at one so that scaling the camera's object does not scale the view.
    return Matrix4x4::TRS(t->position(), t->rotation(), Vec3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const
{
    return orthographic ? Matrix4x4::Orthographic(orthographicSize, viewAspect(), nearClipPlane, farClipPlane)
                        : Matrix4x4::Perspective(fieldOfView, viewAspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const
{
    const Transform* t = gameObject()->transform();
    const Vec3 view = t->InverseTransformDirection(world - t->position());
    const float half = HalfHeightAt(*this, orthographic ? 1.0f : view.z);
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float left = viewportX * w, bottom = viewportY * h;
    const float across = viewportWidth * w, up = viewportHeight * h;
    // Half is zero for a point level with a perspective camera, where the projection has no
    // answer; the viewport's centre stands in for it and the divisions below are avoided.
    if (half == 0.0f) return {left + across / 2, bottom + up / 2, view.z};
    // Points behind a perspective camera come out mirrored, as they project.
    const float nx = view.x / (half * viewAspect());
    const float ny = view.y / half;
    // Maps -1..1 onto the viewport: with x 0.75 and width 0.25 on a 1280 pixel screen, nx 0 lands
    // at 960 + 160 = 1120.
    return {left + (nx + 1) * 0.5f * across, bottom + (ny + 1) * 0.5f * up, view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const
{
    const Transform* t = gameObject()->transform();
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float across = viewportWidth * w, up = viewportHeight * h;
    // The reverse of the mapping in WorldToScreenPoint. A viewport without width or height gives
    // 0, its centre line, instead of dividing by zero.
    const float nx = across > 0 ? (screen.x - viewportX * w) / across * 2 - 1 : 0;
    const float ny = up > 0 ? (screen.y - viewportY * h) / up * 2 - 1 : 0;
    const float half = HalfHeightAt(*this, orthographic ? 1.0f : screen.z);
    const Vec3 view{nx * half * viewAspect(), ny * half, screen.z};
    return t->position() + t->TransformDirection(view);
}

Vec3 Camera::ScreenPointToDirection(Vec3 screen) const
{
    // Orthographic rays are parallel, so the pixel makes no difference.
    if (orthographic) return gameObject()->transform()->forward();
    // Any positive distance gives the same direction once normalized; at 0 the point would fall on
    // the camera itself and leave no direction.
    screen.z = 1;
    return (ScreenToWorldPoint(screen) - gameObject()->transform()->position()).normalized();
}

} // namespace patrol
