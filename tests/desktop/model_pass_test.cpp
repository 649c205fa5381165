// Models in the window: a skinned mesh is bent by its bones on the GPU
// (a joint matrix bound at the wrong place, or skinning left out, leaves
// the arm where it was modelled), and a rigid part of the same model is
// drawn in its material's colour. Skipped where no OpenGL context can be made.
// A renderer's named material slot recolours the model's material over its
// texture, which needs no window.
#include "platform/anim/material_library.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/desktop/model_pass.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/srgb.h"
#include "platform/desktop/window.h"
#include "platform/model/model_library.h"
#include "platform/register_platform.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"

#include <cstdlib>
#include <gtest/gtest.h>

namespace patrol {
namespace {

constexpr int kPixels = 200;
constexpr float kHalfHeight = 5; // world units: twenty pixels a unit

// Whether the pixel at world (x, y) on the z = 0 plane is mostly red.
bool RedAt(const std::vector<std::uint8_t>& pixels, float x, float y)
{
    const int px = static_cast<int>((x + kHalfHeight) * kPixels / (2 * kHalfHeight));
    const int py =
        static_cast<int>((kHalfHeight - (y - 2)) * kPixels / (2 * kHalfHeight)); // centred on y = 2
    const std::uint8_t* p = &pixels[static_cast<std::size_t>((py * kPixels + px) * 4)];
    return p[0] > 120 && p[1] < 90 && p[2] < 90;
}

TEST(ModelPass, SkinnedMeshFollowsItsBonesAndRigidPartsKeepTheirColour)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    RegisterPlatformTypes();
    Content::SetRoot(PATROL_SOURCE_DIR "/tests/fixtures");
    ModelLibrary::Get().Clear();
    Engine engine;
    SceneManager::Install(engine);
    Screen::SetResolution(kPixels, kPixels, false);
    Window window;
    std::string error;
    if (!window.Open("model pass test", error)) GTEST_SKIP() << error;
    SceneRenderer renderer;
    ASSERT_TRUE(renderer.Init(error)) << error;
    renderer.shadows = false;

    // Looking along +z at the rig, whose arm stands up from x = -1 (the
    // file's +x is the engine's -x), y = 1 to 3, and whose lid lies at z = 2.
    PrefabLibrary prefabs;
    auto scene = SceneFile::ParseScene(R"({"name": "Rig", "objects": [
        {"name": "Eye", "transform": {"position": [0, 2, -10]},
         "components": [{"type": "Camera", "fields": {"orthographic": true, "orthographicSize": 5}}]},
        {"name": "Rig", "model": "rig"}]})",
                                       "model pass test", prefabs, error);
    ASSERT_TRUE(scene) << error;
    scene->LoadAsActiveScene("Rig", -1);
    engine.Frame();

    renderer.Render(window.width(), window.height());
    std::vector<std::uint8_t> pixels = window.ReadPixels();
    EXPECT_TRUE(RedAt(pixels, -1, 2.5f)) << "the upright arm";
    EXPECT_TRUE(RedAt(pixels, 0, 1.5f)) << "the rigid lid, seen edge on";

    // The arm swung a quarter turn about z: it lies along the x axis now.
    GameObject* arm = GameObject::Find("Rig/Body/Arm");
    ASSERT_NE(arm, nullptr);
    arm->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    renderer.Render(window.width(), window.height());
    pixels = window.ReadPixels();
    EXPECT_FALSE(RedAt(pixels, -1, 2.5f)) << "the arm stayed up";
    EXPECT_TRUE(RedAt(pixels, -2.5f, 1) || RedAt(pixels, 0.5f, 1)) << "the arm did not come down";
    ModelLibrary::Get().Clear();
}

TEST(ModelPass, ANamedSlotRecoloursTheModelsMaterialOverItsTexture)
{
    RegisterPlatformTypes();
    Content::SetRoot(PATROL_SOURCE_DIR "/content");
    ModelLibrary::Get().Clear();
    MaterialLibrary::Get().Load(Content::MaterialsPath());
    Engine engine;
    auto* body = GameObject::Create("Body")->AddComponent<SkinnedMeshRenderer>();
    body->model = "horse";
    body->materials = {"CoatWhite", ""};
    const Model* horse = body->loadedModel();
    ASSERT_NE(horse, nullptr);
    ASSERT_GE(horse->materials.size(), 2u);
    ASSERT_GE(horse->materials[0].baseColorTexture, 0) << "the coat's hair";

    const ModelPass::Surface coat = ModelPass::SurfaceOf(*body, *horse, 0);
    EXPECT_EQ(coat.color, LinearFromSrgb(MaterialLibrary::Get().Find("CoatWhite")->color));
    EXPECT_EQ(coat.texture, horse->materials[0].baseColorTexture); // the hair stays under the new colour
    const ModelPass::Surface mane = ModelPass::SurfaceOf(*body, *horse, 1); // slot left empty
    EXPECT_EQ(mane.color, horse->materials[1].baseColor);
    EXPECT_EQ(mane.texture, horse->materials[1].baseColorTexture);

    MaterialLibrary::Get().Clear();
    ModelLibrary::Get().Clear();
    Content::SetRoot("content");
}

} // namespace
} // namespace patrol
