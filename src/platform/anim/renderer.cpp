/*
 * Maps a renderer's material slots to materials. The slots hold only names, and ResolvedMaterial
 * looks the name up in the shared library at each call, so a reloaded library takes effect without
 * touching the renderer. OnEnable and SetMaterial drop its result and call it for the log line an
 * unknown name causes.
 */
#include "platform/anim/renderer.h"

#include "platform/anim/material_library.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"

namespace patrol {

void Renderer::Describe(TypeBuilder<Renderer>& t)
{
    t.Base<Behaviour>()
        .Field<&Renderer::shape>("shape")
        .Field<&Renderer::size>("size")
        .Field<&Renderer::materials>("materials")
        .Property<std::string>(
            "material", [](const Renderer& r) { return r.material(); },
            [](Renderer& r, std::string name) { r.SetMaterial(name); });
}

void Renderer::OnEnable()
{
    // Meet unknown names when the renderer appears, not only when a window draws it.
    for (std::size_t i = 0; i < materials.size(); ++i) ResolvedMaterial(static_cast<int>(i));
}

const std::string& Renderer::material() const
{
    // The method returns a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return materials.empty() ? none : materials.front();
}

void Renderer::SetMaterial(int index, const std::string& name)
{
    // The added slot lets index 0 pass the range check below; index 1 on an empty list is still
    // refused.
    if (index == 0 && materials.empty()) materials.emplace_back();
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) {
        Log::Write("\"" + gameObject()->path() + "\": material slot " + std::to_string(index) +
                   " is out of range (" + std::to_string(materials.size()) + " slots)");
        return;
    }
    materials[static_cast<std::size_t>(index)] = name;
    ResolvedMaterial(index);
}

const Material& Renderer::ResolvedMaterial(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= materials.size()) return MaterialLibrary::Default();
    return MaterialLibrary::Get().Resolve(materials[static_cast<std::size_t>(index)], *gameObject());
}

} // namespace patrol
