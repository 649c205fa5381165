// The world renderer draws every object once, in its own place and colour,
// also when a frame holds more objects than one uniform block: a block
// bound at the wrong place would leave boxes out, draw some twice or paint
// them in a neighbour's colour; and it leaves out what lies wholly outside
// the camera's view. Skipped where no OpenGL context can be made.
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
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace patrol {
namespace {

constexpr int kPixels = 400;             // the window's width and height
constexpr int kColumns = 50, kRows = 40; // 2,000 boxes: past any block's size
constexpr float kHalfHeight = 25;        // world units: eight pixels a unit

TEST(SceneRenderer, DrawsEveryBoxOfALargeFrameInItsPlaceAndColour)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const std::filesystem::path materials =
        std::filesystem::temp_directory_path() / "scene_renderer_test.json";
    std::ofstream(materials) << R"({"Red": {"color": [1, 0, 0]}, "Green": {"color": [0, 1, 0]}})";
    ASSERT_TRUE(MaterialLibrary::Get().Load(materials.string()));
    Engine engine;
    SceneManager::Install(engine);
    Screen::SetResolution(kPixels, kPixels, false);
    Window window;
    std::string error;
    if (!window.Open("scene renderer test", error)) GTEST_SKIP() << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;

    // Looking along +z at a wall of boxes, square on.
    GameObject* eye = GameObject::Create("Eye");
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kHalfHeight;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            GameObject* g = GameObject::Create("Box");
            g->transform()->SetPosition({static_cast<float>(column) - kColumns / 2 + 0.5f,
                                         static_cast<float>(row) - kRows / 2 + 0.5f, 0});
            auto* r = g->AddComponent<MeshRenderer>();
            r->size = {0.5f, 0.5f, 0.5f};
            r->SetMaterial((row + column) % 2 == 0 ? "Red" : "Green");
        }
    renderer.Render(window.width(), window.height());
    EXPECT_EQ(renderer.stats().instances, kRows * kColumns);
    const std::vector<std::uint8_t> pixels = window.ReadPixels(); // top row first
    MaterialLibrary::Get().Clear();
    std::filesystem::remove(materials);

    const float perUnit = static_cast<float>(kPixels) / (2 * kHalfHeight);
    int wrong = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int x =
                static_cast<int>((static_cast<float>(column) - kColumns / 2 + 0.5f + kHalfHeight) * perUnit);
            const int y =
                static_cast<int>((static_cast<float>(row) - kRows / 2 + 0.5f + kHalfHeight) * perUnit);
            const std::uint8_t* p = &pixels[static_cast<std::size_t>(((kPixels - 1 - y) * kPixels + x) * 4)];
            const bool red = p[0] > p[1] + 40 && p[0] > p[2] + 40;
            const bool green = p[1] > p[0] + 40 && p[1] > p[2] + 40;
            const bool wantRed = (row + column) % 2 == 0;
            if (wantRed ? !red : !green) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "box at row " << row << ", column " << column << ": pixel " << int(p[0])
                                  << " " << int(p[1]) << " " << int(p[2]);
            }
        }
    EXPECT_EQ(wrong, 0);
}

TEST(SceneRenderer, LeavesOutOfThePictureWhatTheCameraCannotSee)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    SceneManager::Install(engine);
    Screen::SetResolution(kPixels, kPixels, false);
    Window window;
    std::string error;
    if (!window.Open("scene renderer test", error)) GTEST_SKIP() << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    GameObject* eye = GameObject::Create("Eye");
    eye->AddComponent<Camera>(); // at the origin, looking along +z
    struct Place {
        Vec3 at;
        Vec3 size;
        bool seen;
    };
    const Place places[] = {
        {{0, 0, 20}, {1, 1, 1}, true},       // ahead
        {{30, 0, 20}, {1, 1, 1}, false},     // far right of the view
        {{0, 0, -20}, {1, 1, 1}, false},     // behind
        {{30, 0, 20}, {40, 1, 1}, true},     // right of the view, but long enough to reach into it
        {{0, 0, 1500}, {1, 1, 1}, false},    // past the far plane
        {{19.5f, 0, 20}, {10, 1, 10}, true}, // its far side out, its near side in
    };
    int seen = 0;
    for (const Place& p : places) {
        GameObject* g = GameObject::Create("Box");
        g->transform()->SetPosition(p.at);
        g->AddComponent<MeshRenderer>()->size = p.size;
        seen += p.seen ? 1 : 0;
    }
    renderer.shadows = false; // the picture's objects alone, no casters beside it
    renderer.Render(window.width(), window.height());
    EXPECT_EQ(renderer.stats().instances, seen);
}

} // namespace
} // namespace patrol
