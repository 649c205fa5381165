/*
 * Keeps the jet at its holder, turned along the camera's view, and switches particles and sound
 * with the held control. Start fills in references left unset; Update places the object each frame
 * before it starts or stops the spray.
 */
#include "combat/water_jet.h"

#include "platform/anim/particle_system.h"
#include "platform/app/input.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/quaternion.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

void WaterJet::Describe(TypeBuilder<WaterJet>& t)
{
    t.Base<Behaviour>()
        .Field<&WaterJet::aimCamera>("aimCamera")
        .Field<&WaterJet::holder>("holder")
        .Field<&WaterJet::nozzle>("nozzle")
        .Field<&WaterJet::sprayButton>("sprayButton");
}

void WaterJet::Start()
{
    jet = GetComponent<ParticleSystem>();
    jet->Stop();
    hiss = GetComponent<AudioSource>();
    if (!aimCamera)
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) aimCamera = cam->transform();
    if (!holder)
        if (GameObject* player = GameObject::FindWithTag("Player")) holder = player->transform();
}

void WaterJet::Update()
{
    const Vec3 view = aimCamera->forward();
    Vec3 level{view.x, 0, view.z};
    // A view straight up or down has no level part to normalize, so a fixed direction replaces it:
    // (0, -1, 0) gives (0, 0, 1).
    level = level.magnitude() > 1e-4f ? level.normalized() : Vec3(0, 0, 1);
    const Vec3 right = Vec3::Cross(Vec3(0, 1, 0), level);
    transform()->SetPosition(holder->position() + right * nozzle.x + Vec3(0, nozzle.y, 0) + level * nozzle.z);
    transform()->SetRotation(Quaternion::LookRotation(view));
    const bool spraying = Input::GetButton(sprayButton);
    if (spraying && !jet->isPlaying()) jet->Play();
    if (!spraying && jet->isPlaying()) jet->Stop();
    // Acts only when button and sound disagree, so holding the button does not restart the hiss
    // every frame.
    if (AudioSource* sound = hiss.get(); sound != nullptr && spraying != sound->isPlaying()) {
        if (spraying)
            sound->Play();
        else
            sound->Stop();
    }
}

} // namespace patrol
