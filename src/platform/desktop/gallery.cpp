/*
 * Draws models to PNG files and writes two indexes of them. RunGallery prepares the folder, the
 * engine, the window and the renderer in that order, then hands one model name at a time to
 * Studio. Photograph loads a small stage around the model, measures it with Bounds to place the
 * camera, and takes the fixed views and then the clip strips, where Pose sets the joints and Take
 * renders and saves. File names and captions collect in a Sheet per model, and the indexes are
 * written from those after the last model, failed ones included.
 */
#include "platform/desktop/gallery.h"

#include "platform/anim/material_library.h"
#include "platform/anim/renderer.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/app/screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/desktop/png_writer.h"
#include "platform/desktop/scene_renderer.h"
#include "platform/desktop/window.h"
#include "platform/model/clip_sampler.h"
#include "platform/model/model.h"
#include "platform/model/model_instance.h"
#include "platform/model/model_library.h"
#include "platform/render/camera.h"
#include "platform/scene/content.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_file.h"
#include "platform/scene/scene_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

namespace patrol {
namespace {

namespace fs = std::filesystem;

// A name from a model file, safe as part of a file name.
std::string FilePart(const std::string& name)
{
    // The cast matters: isalnum is undefined for a negative char, which bytes above 127 can be.
    // "Walk Cycle" becomes "Walk_Cycle", and an empty name becomes "_", so the joined file name
    // still has a part for it.
    std::string out;
    for (char c : name) out += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return out.empty() ? "_" : out;
}

std::string Html(const std::string& text)
{
    // One pass over the input, so the ampersand of an entity just added is not escaped again.
    // Quotes are covered too, since the result also goes inside a double-quoted src attribute.
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The stage: a sun from the front left, a ground, a camera, the model.
std::string StageJson(const std::string& model)
{
    // Photograph finds "Eye" and "Model" by these names, and its camera distance is worked out
    // from the field of view of 35 given here, so a change here needs the same change there.
    return R"({"name": "Gallery", "objects": [
        {"name": "Sun", "transform": {"rotation": [50, 150, 0]},
         "components": [{"type": "Light", "fields": {"type": "Directional", "intensity": 1}}]},
        {"name": "Ground", "components": [{"type": "GroundPlane"}]},
        {"name": "Eye", "components": [{"type": "Camera", "fields": {"fieldOfView": 35}}]},
        {"name": "Model", "model": ")" +
           model + R"("}]})";
}

// Where the model's meshes lie, in world space, as they stand now.
bool Bounds(GameObject& root, Vec3& low, Vec3& high)
{
    bool any = false;
    // The box starts inside out, so the first corner sets both ends. Without a mesh it stays that
    // way, and the caller must not use it when the answer is false.
    low = Vec3(1e9f, 1e9f, 1e9f), high = Vec3(-1e9f, -1e9f, -1e9f);
    root.ForEachInSubtree(false, [&](GameObject& g) {
        for (Component* c : g.components()) {
            auto* r = ComponentCast<Renderer>(c);
            const ModelMesh* mesh = r != nullptr ? r->modelMesh() : nullptr;
            if (mesh == nullptr) continue;
            const Transform& t = *g.transform();
            const Matrix4x4 world = Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale());
            for (const ModelPrimitive& p : mesh->primitives)
                for (int corner = 0; corner < 8; ++corner) {
                    const Vec3 local{corner & 1 ? p.boundsMax.x : p.boundsMin.x,
                                     corner & 2 ? p.boundsMax.y : p.boundsMin.y,
                                     corner & 4 ? p.boundsMax.z : p.boundsMin.z};
                    // Skinned positions are in the model's bind space, at its root.
                    const Vec3 at =
                        ComponentCast<SkinnedMeshRenderer>(c) ? local : world.MultiplyPoint(local);
                    low = Vec3::Min(low, at), high = Vec3::Max(high, at);
                    any = true;
                }
        }
        return true;
    });
    return any;
}

struct Shot {
    std::string file, caption;
};

// Keeps references to the options, window and renderer, so those three must outlive it.
class Studio {
public:
    Studio(const GalleryOptions& o, Window& w, SceneRenderer& r) : options_(o), window_(w), renderer_(r) {}

    // The model's pictures; false with `error` when it cannot be drawn.
    bool Photograph(const std::string& name, std::vector<Shot>& views,
                    std::vector<std::pair<std::string, std::vector<Shot>>>& clips, std::string& error)
    {
        std::string why;
        const Model* model = ModelLibrary::Get().Find(name, why);
        // The comma operator stores the message first and then returns false; the same form is
        // used below for a model without a mesh.
        if (model == nullptr) return error = why, false;
        PrefabLibrary prefabs;
        auto stage = SceneFile::ParseScene(StageJson(name), "gallery stage", prefabs, error);
        if (!stage) return false;
        // The stage becomes the active scene and runs one engine frame before the objects are
        // looked up by name and measured.
        stage->LoadAsActiveScene("Gallery", -1);
        Engine::Current().Frame();
        GameObject* root = GameObject::Find("Model");
        GameObject* eye = GameObject::Find("Eye");
        Vec3 low, high;
        if (root == nullptr || eye == nullptr || !Bounds(*root, low, high))
            return error = model->file + ": no mesh to draw", false;
        // Far enough for the whole model to fit the picture's height and width.
        const Vec3 centre = (low + high) * 0.5f;
        // Half the box's diagonal is the radius of a sphere around the whole model. The floor of
        // 0.05 keeps the camera off the centre when the box has no size.
        const float radius = std::max((high - low).magnitude() * 0.5f, 0.05f);
        // A sphere just touches the edges of the view at radius / sin(half the angle), and 1.1
        // adds a margin. For radius 1 that is 1 / sin(17.5°) × 1.1, about 3.66.
        const float distance = radius / std::sin(35 * 0.5f * 3.14159265f / 180) * 1.1f;
        struct View {
            const char* name;
            float yaw, pitch; // degrees: yaw 0 looks at the model's front
        };
        const View kViews[] = {
            {"front", 180, 8}, {"side", 270, 8}, {"back", 0, 8}, {"three-quarter", 215, 28}};
        for (const View& v : kViews) {
            const Quaternion turn = Quaternion::Euler(v.pitch, v.yaw, 0);
            // Backing off from the centre against the viewing direction keeps the model in the
            // middle of the picture at the same distance for whichever angles are used.
            eye->transform()->SetPosition(centre - turn * Vec3::forward() * distance);
            eye->transform()->SetRotation(turn);
            // The entry is added before the picture is taken, so after a failure the list can name
            // a file that was not written; the index then shows the error in place of the
            // pictures.
            views.push_back({FilePart(name) + "_" + FilePart(v.name) + ".png", v.name});
            if (!Take(views.back().file, error)) return false;
        }
        // The clips from three-quarters in front, posed frame by frame.
        const Quaternion turn = Quaternion::Euler(15, 215, 0);
        eye->transform()->SetPosition(centre - turn * Vec3::forward() * distance);
        eye->transform()->SetRotation(turn);
        const auto* instance = root->GetComponent<ModelInstance>();
        for (const AnimationClip& clip : model->clips) {
            // Without an instance there are no nodes to pose, so the strips are left out and the
            // model still succeeds with its views.
            if (instance == nullptr) break;
            std::vector<Shot> strip;
            for (int k = 0; k < options_.framesPerClip; ++k) {
                // Dividing by the count, not the count less one, leaves out the clip's end: a 2 s
                // clip in 4 frames is taken at 0, 0.5, 1 and 1.5 s.
                const float t =
                    clip.length * static_cast<float>(k) / static_cast<float>(options_.framesPerClip);
                // This loop runs no engine frame between the pose and the picture, so no game
                // update can move the joints in between.
                Pose(clip, *instance, t);
                char caption[32];
                // snprintf cuts a caption that would not fit the buffer, so a huge clip length
                // cannot write past it.
                std::snprintf(caption, sizeof caption, "%.2f s", static_cast<double>(t));
                strip.push_back(
                    {FilePart(name) + "_" + FilePart(clip.name) + "_" + std::to_string(k) + ".png", caption});
                if (!Take(strip.back().file, error)) return false;
            }
            // A strip is handed over once all its pictures are saved.
            clips.emplace_back(clip.name, std::move(strip));
        }
        return true;
    }

private:
    static void Pose(const AnimationClip& clip, const ModelInstance& instance, float t);

    bool Take(const std::string& file, std::string& error)
    {
        renderer_.Render(window_.width(), window_.height());
        // The pixels are read before Present, since OpenGL leaves the back buffer undefined after
        // a swap.
        const std::vector<std::uint8_t> pixels = window_.ReadPixels();
        window_.Present();
        return WritePng((fs::path(options_.out) / file).string(), window_.width(), window_.height(), pixels,
                        error);
    }

    const GalleryOptions& options_;
    Window& window_;
    SceneRenderer& renderer_;
};

// The clip's pose at `t` s on the nodes it moves, every other node at rest
// (as the game's animator leaves them): a strip never shows a joint the clip
// before it turned.
void Studio::Pose(const AnimationClip& clip, const ModelInstance& instance, float t)
{
    // Without a loaded model the reset is skipped and the channels below still apply.
    if (const Model* model = instance.loadedModel())
        for (std::size_t n = 0; n < model->nodes.size(); ++n)
            if (Transform* node = instance.Node(static_cast<int>(n))) {
                const ModelNode& rest = model->nodes[n];
                node->SetLocalPosition(rest.translation);
                node->SetLocalRotation(rest.rotation);
                node->SetLocalScale(rest.scale);
            }
    for (const ClipChannel& channel : clip.channels) {
        Transform* node = instance.Node(channel.node);
        if (node == nullptr) continue;
        // The four floats serve all three paths: translation and scale are read as a vector,
        // rotation as a quaternion. The value replaces the rest value of that path alone, so a
        // node with just a rotation channel keeps its rest position and scale.
        const std::array<float, 4> value = SampleChannel(channel, t);
        switch (channel.path) {
        case ClipPath::Translation:
            node->SetLocalPosition(AsVec3(value));
            break;
        case ClipPath::Rotation:
            node->SetLocalRotation(AsRotation(value));
            break;
        case ClipPath::Scale:
            node->SetLocalScale(AsVec3(value));
            break;
        }
    }
}

} // namespace

int RunGallery(const GalleryOptions& options)
{
    // The last argument 0 keeps a driver already set in the environment. It has to come before the
    // window is opened, because SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0); // pictures only: no window on screen
    // The root is set first, as the paths for materials and models are asked for after it.
    Content::SetRoot(options.contentDir);
    MaterialLibrary::Get().Load(Content::MaterialsPath());
    std::error_code ec;
    // A folder that already exists is not an error, and the error_code form reports failures
    // without throwing.
    fs::create_directories(options.out, ec);
    if (ec) {
        std::cerr << "cannot make " << options.out << ": " << ec.message() << "\n";
        return 1;
    }
    std::vector<std::string> names;
    if (!options.model.empty()) {
        names.push_back(options.model);
    } else {
        // The name "x" is a dummy: just the folder part of the path is used.
        const fs::path folder = fs::path(Content::ModelPath("x")).parent_path();
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".glb") names.push_back(entry.path().stem().string());
        // A directory iterator gives no fixed order, so sorting keeps the index the same from run
        // to run.
        std::sort(names.begin(), names.end());
    }

    Engine engine;
    SceneManager::Install(engine);
    Screen::SetResolution(options.width, options.height, false);
    Window window;
    std::string error;
    if (!window.Open("Mounted Patrol gallery", error)) {
        std::cerr << "No OpenGL context for the gallery (" << error << ")\n";
        return 3;
    }
    // Init comes after the window is open, as it needs the OpenGL context. Locals are destroyed in
    // reverse order, so the renderer goes while the window still exists.
    SceneRenderer renderer;
    if (!renderer.Init(error)) {
        std::cerr << error << "\n";
        return 3;
    }
    Studio studio(options, window, renderer);
    struct Sheet {
        std::string name, error;
        std::vector<Shot> views;
        std::vector<std::pair<std::string, std::vector<Shot>>> clips;
    };
    std::vector<Sheet> sheets;
    int status = 0;
    for (const std::string& name : names) {
        // The sheet joins the list before the drawing, so a failed model still gets a section with
        // its error. The reference is good for this round only, since the next emplace_back may
        // move the elements.
        Sheet& sheet = sheets.emplace_back();
        sheet.name = name;
        if (!studio.Photograph(name, sheet.views, sheet.clips, sheet.error)) {
            std::cerr << sheet.error << "\n";
            // The failure is remembered for the exit status while the remaining models are still
            // drawn.
            status = 1;
            continue;
        }
        std::cout << name << ": " << sheet.views.size() << " views, " << sheet.clips.size() << " clips\n";
    }

    // The same sheets twice: index.html for a browser, README.md for a
    // repository's file viewer.
    std::ofstream html(fs::path(options.out) / "index.html");
    html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Mounted Patrol models</title>\n"
            "<style>body{font-family:sans-serif;background:#222;color:#eee}figure{display:inline-block;"
            "margin:4px}figcaption{text-align:center;font-size:small}img{width:240px}</style></head><body>\n"
            "<h1>Models</h1>\n";
    std::ofstream md(fs::path(options.out) / "README.md");
    md << "# Models\n\nEvery model of `content/models/`, drawn by `patrol gallery`: four views, then a strip "
          "through each clip.\n";
    // Writes one row of pictures to both indexes. Links are bare file names, relative to the
    // index, so the folder can be moved as a whole.
    const auto figures = [&](const std::vector<Shot>& shots) {
        // Empty for the first picture, so the Markdown has spaces between pictures and none in
        // front.
        const char* gap = "";
        for (const Shot& s : shots) {
            html << "<figure><img src=\"" << Html(s.file) << "\"><figcaption>" << Html(s.caption)
                 << "</figcaption></figure>";
            md << gap << "![" << s.caption << "](" << s.file << ")";
            gap = " ";
        }
        html << "\n";
        md << "\n";
    };
    for (const Sheet& sheet : sheets) {
        html << "<h2>" << Html(sheet.name) << "</h2>\n";
        md << "\n## " << sheet.name << "\n\n";
        if (!sheet.error.empty()) {
            html << "<p>" << Html(sheet.error) << "</p>\n";
            md << sheet.error << "\n";
            continue;
        }
        html << "<div>";
        figures(sheet.views);
        html << "</div>\n";
        for (const auto& [clip, strip] : sheet.clips) {
            html << "<h3>" << Html(clip) << "</h3><div>";
            md << "\n" << clip << ": ";
            figures(strip);
            html << "</div>\n";
        }
    }
    html << "</body></html>\n";
    // A stream keeps its failed state, so this one test also catches an index that could not be
    // opened at the start.
    if (!html || !md) {
        std::cerr << "cannot write the index in " << options.out << "\n";
        return 1;
    }
    std::cout << "gallery: " << (fs::path(options.out) / "index.html").string() << "\n";
    Log::Clear();
    return status;
}

} // namespace patrol
