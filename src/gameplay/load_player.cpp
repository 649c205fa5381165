/*
 * Applies the active character once, at Start, by one of two routes chosen by isMaterial. Both
 * routes use the same index, so character 1 selects entry 0 of whichever list is in use.
 */
#include "gameplay/load_player.h"

#include "platform/anim/mesh_renderer.h"
#include "platform/anim/skinned_mesh_renderer.h"
#include "platform/core/log.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "state/game_constants.h"

#include <string>

namespace patrol {

void LoadPlayer::Describe(TypeBuilder<LoadPlayer>& t)
{
    t.Base<Behaviour>()
        .Field<&LoadPlayer::isMaterial>("isMaterial")
        .Field<&LoadPlayer::isSkinMesh>("isSkinMesh")
        .Field<&LoadPlayer::MaterialLayerNumber>("MaterialLayerNumber")
        .Field<&LoadPlayer::materialToRender>("materialToRender")
        .Field<&LoadPlayer::objectsToRender>("objectsToRender")
        .State<&LoadPlayer::mats>("mats");
}

void LoadPlayer::Start()
{
    const int character = GameConstants::activeCharacter;
    Log::Write("Start:character: " + std::to_string(character));
    const std::size_t chosen = static_cast<std::size_t>(character - 1);
    if (isMaterial) {
        Ref<Renderer> renderer = isSkinMesh ? static_cast<Renderer*>(GetComponent<SkinnedMeshRenderer>())
                                            : static_cast<Renderer*>(GetComponent<MeshRenderer>());
        // The whole slot list is read, one entry is replaced and the list is written back, so the
        // other slots keep their materials. MaterialLayerNumber must be a slot the renderer
        // already has, since at() throws otherwise.
        mats = renderer->materials;
        mats.at(static_cast<std::size_t>(MaterialLayerNumber)) = materialToRender.at(chosen);
        renderer->materials = mats;
    } else {
        // Everything is switched off first because the chosen object is in the same list; the
        // reverse order would hide it again.
        for (const Ref<GameObject>& g : objectsToRender) g->SetActive(false);
        objectsToRender.at(chosen)->SetActive(true);
    }
}

} // namespace patrol
