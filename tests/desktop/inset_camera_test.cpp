// A camera with a viewport of part of the screen (the HUD's map) draws into
// that rectangle alone, over the full-screen picture, which stays as it was
// outside it; as a map it shows the flat shapes and its icons but not what
// stands up from the ground, and the main view never shows the icons.
// Skipped where no OpenGL context can be made.
#include "platform/anim/material_library.h"
#include "platform/anim/mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_manager.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace patrol {
namespace {

constexpr int kPixels = 400; // the window's width and height

const std::uint8_t* Pixel(const std::vector<std::uint8_t>& pixels, Vec3 screen)
{
    const int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
    return &pixels[static_cast<std::size_t>(((kPixels - 1 - y) * kPixels + x) * 4)];
}

// Which of red, green and blue stands out of the pixel, or '-'.
char Hue(const std::uint8_t* p)
{
    if (p[0] > p[1] + 40 && p[0] > p[2] + 40) return 'r';
    if (p[1] > p[0] + 40 && p[1] > p[2] + 40) return 'g';
    if (p[2] > p[0] + 40 && p[2] > p[1] + 40) return 'b';
    return '-';
}

TEST(InsetCamera, DrawsAMapIntoItsRectangleOnlyAndKeepsItsIconsToItself)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path materials = std::filesystem::temp_directory_path() / "inset_camera_test.json";
    std::ofstream(materials)
        << R"({"Red": {"color": [1, 0, 0]}, "Green": {"color": [0, 1, 0]}, "Blue": {"color": [0, 0, 1]}})";
    ASSERT_TRUE(MaterialLibrary::Get().Load(materials.string()));
    Engine engine;
    SceneManager::Install(engine);
    Screen::SetResolution(kPixels, kPixels, false);
    Window window;
    std::string error;
    if (!window.Open("inset camera test", error)) GTEST_SKIP() << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.shadows = false;

    // A green square of ground with a red tower in its middle and a blue
    // map icon beside it, both cameras looking straight down.
    const auto box = [](const char* name, Vec3 at, Vec3 size, const char* material) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        auto* r = g->AddComponent<MeshRenderer>();
        r->size = size;
        r->SetMaterial(material);
        return g;
    };
    box("Ground", {0, 0, 0}, {200, 0.1f, 200}, "Green");
    box("Tower", {0, 5, 0}, {4, 10, 4}, "Red");
    GameObject* icon = box("Icon", {8, 12, 0}, {4, 0.2f, 4}, "Blue");
    icon->tag = "MapIcon";
    const auto eye = [](const char* name, float size) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition({0, 30, 0});
        g->transform()->SetEulerAngles({90, 0, 0});
        auto* c = g->AddComponent<Camera>();
        c->orthographic = true;
        c->orthographicSize = size;
        return c;
    };
    Camera* main = eye("Main", 40);
    Camera* map = eye("Map", 20);
    map->mapView = true;
    map->depth = 5; // above the main camera, yet not the one the world is drawn through
    map->viewportX = 0.5f, map->viewportY = 0.5f, map->viewportWidth = 0.25f, map->viewportHeight = 0.25f;

    map->enabled = false;
    renderer.Render(window.width(), window.height());
    const std::vector<std::uint8_t> alone = window.ReadPixels();
    map->enabled = true;
    ASSERT_EQ(Camera::Drawing(), main);
    renderer.Render(window.width(), window.height());
    const std::vector<std::uint8_t> both = window.ReadPixels();
    MaterialLibrary::Get().Clear();
    std::filesystem::remove(materials);

    // The main view: the tower in the middle, no icon where it lies.
    EXPECT_EQ(Hue(Pixel(alone, main->WorldToScreenPoint({0, 0, 0}))), 'r');
    EXPECT_EQ(Hue(Pixel(alone, main->WorldToScreenPoint({8, 0, 0}))), 'g');
    // The map: ground where the tower stands, the icon beside it.
    EXPECT_EQ(Hue(Pixel(both, map->WorldToScreenPoint({0, 0, 0}))), 'g');
    EXPECT_EQ(Hue(Pixel(both, map->WorldToScreenPoint({8, 0, 0}))), 'b');
    // Outside its rectangle, 200..300 across and up, the picture is untouched.
    int changed = 0;
    for (int y = 0; y < kPixels; ++y)
        for (int x = 0; x < kPixels; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * kPixels + x) * 4);
            const int up = kPixels - 1 - y; // rows come top first
            if (!(x >= 200 && x < 300 && up >= 200 && up < 300))
                changed += std::memcmp(&alone[i], &both[i], 3) != 0 ? 1 : 0;
        }
    EXPECT_EQ(changed, 0);
}

} // namespace
} // namespace patrol
