/*
 * Turns a renderer's model, mesh and material names into what is drawn. The model found is cached
 * in mutable members, so const queries for the mesh or its bounds share one lookup until the name
 * changes. Enabling resolves the materials and checks the model early; if the model or the mesh
 * index fails, the renderer becomes a box fitted to a collider.
 */
#include "platform/anim/renderer.h"

#include "platform/anim/material_library.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

namespace patrol {

// The "material" property is a view of slot 0: writing it goes through SetMaterial, so other slots
// stay and the name is resolved at once.
void Renderer::Describe(TypeBuilder<Renderer>& t)
{
    t.Base<Behaviour>()
        .Field<&Renderer::shape>("shape")
        .Field<&Renderer::size>("size")
        .Field<&Renderer::materials>("materials")
        .Field<&Renderer::model>("model")
        .Field<&Renderer::mesh>("mesh")
        .Property<std::string>(
            "material", [](const Renderer& r) { return r.material(); },
            [](Renderer& r, std::string name) { r.SetMaterial(name); });
}

void Renderer::OnEnable()
{
    // Meet unknown names when the renderer appears, not only when a window draws it.
    for (std::size_t i = 0; i < materials.size(); ++i) ResolvedMaterial(static_cast<int>(i));
    // Each model named is checked once, however often the renderer is shown.
    if (model.empty() || checkedName_ == model) return;
    // Only the latest name is kept, so enabling with A, then B, then A again checks three times.
    checkedName_ = model;
    std::string error;
    if (loadedModel() == nullptr) {
        // loadedModel drops its error text, so the lookup is repeated to get the reason.
        ModelLibrary::Get().Find(model, error);
        FitColliderBox(error);
    } else if (mesh < 0 || static_cast<std::size_t>(mesh) >= loaded_->meshes.size()) {
        FitColliderBox(loaded_->file + ": no mesh " + std::to_string(mesh));
    }
}

const Model* Renderer::loadedModel() const
{
    // A model read headless is read again once the window asks for vertex data.
    const bool stale = loaded_ != nullptr && !loaded_->hasVertexData && ModelLibrary::Get().keepVertexData();
    if (loadedName_ != model || stale) {
        // Stored even when the lookup gives null, so a missing model is not searched for again on
        // every query.
        loadedName_ = model;
        std::string error;
        loaded_ = model.empty() ? nullptr : ModelLibrary::Get().Find(model, error);
    }
    return loaded_;
}

const ModelMesh* Renderer::modelMesh() const
{
    const Model* m = loadedModel();
    if (m == nullptr || mesh < 0 || static_cast<std::size_t>(mesh) >= m->meshes.size()) return nullptr;
    return &m->meshes[static_cast<std::size_t>(mesh)];
}

void Renderer::LocalBounds(Vec3& min, Vec3& max) const
{
    const ModelMesh* m = modelMesh();
    if (m == nullptr || m->primitives.empty()) {
        max = size * 0.5f;
        min = -max;
        return;
    }
    // Starts from the first primitive, not from zero, so the origin is not pulled in: x ranges 2
    // to 3 and 4 to 6 give 2 to 6.
    min = m->primitives.front().boundsMin;
    max = m->primitives.front().boundsMax;
    for (const ModelPrimitive& p : m->primitives) {
        min = Vec3(std::min(min.x, p.boundsMin.x), std::min(min.y, p.boundsMin.y),
                   std::min(min.z, p.boundsMin.z));
        max = Vec3(std::max(max.x, p.boundsMax.x), std::max(max.y, p.boundsMax.y),
                   std::max(max.z, p.boundsMax.z));
    }
}

void Renderer::FitColliderBox(const std::string& error)
{
    Log::Write(error + " (\"" + gameObject()->path() + "\"): drawn as its collider's box");
    shape = MeshShape::Box;
    const Collider* collider = gameObject()->GetComponentInParent<Collider>();
    if (collider == nullptr) return;
    const Bounds b = collider->bounds();
    const Vec3 scale = transform()->lossyScale();
    const Vec3 extent = b.size();
    if (extent.x <= 0 && extent.y <= 0 && extent.z <= 0) return;
    // Undoes the transform's scale, which drawing applies again: an extent of 3 under scale -2
    // gives 1.5. A zero scale leaves the length as it is, to avoid dividing by zero.
    auto per = [](float length, float s) { return s != 0 ? length / std::fabs(s) : length; };
    size = Vec3(per(extent.x, scale.x), per(extent.y, scale.y), per(extent.z, scale.z));
    // Only a node that is nothing but this picture moves to the collider's
    // centre; an object with other duties keeps its place.
    if (gameObject()->components().size() == 2 && transform()->childCount() == 0)
        transform()->SetPosition(b.center());
}

const std::string& Renderer::material() const
{
    static const std::string none;
    return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(int index, const std::string& name)
{
    if (index == 0 && materials.empty()) materials.emplace_back();
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) {
        Log::Write("\"" + gameObject()->path() + "\": material slot " + std::to_string(index) +
                   " is out of range (" + std::to_string(materials.size()) + " slots)");
        return;
    }
    materials[static_cast<std::size_t>(index)] = name;
    // The result is dropped; resolving here reports an unknown name when it is set, not when it is
    // first drawn.
    ResolvedMaterial(index);
}

const Material* Renderer::ModelSlot(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size() ||
        materials[static_cast<std::size_t>(index)].empty())
        return nullptr;
    return &ResolvedMaterial(index);
}

const Material& Renderer::ResolvedMaterial(int index) const
{
    // A bad index gives the default material, so callers need no null check, unlike with
    // ModelSlot.
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) return MaterialLibrary::Default();
    return MaterialLibrary::Get().Resolve(materials[static_cast<std::size_t>(index)], *gameObject());
}

} // namespace patrol
