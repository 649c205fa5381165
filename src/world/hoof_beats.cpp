/*
 * Each frame measures the horse's speed from its position, then picks silence, the walk loop or
 * the canter loop. Start must have found the source and the horse first, as Update uses both
 * unchecked.
 */
#include "world/hoof_beats.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"
#include "platform/horse/horse_controller.h"

namespace patrol {

void HoofBeats::Describe(TypeBuilder<HoofBeats>& t)
{
    t.Base<Behaviour>()
        .Field<&HoofBeats::walkClip>("walkClip")
        .Field<&HoofBeats::canterClip>("canterClip")
        .Field<&HoofBeats::snortClip>("snortClip")
        .Field<&HoofBeats::stillSpeed>("stillSpeed");
}

void HoofBeats::Start()
{
    source = GetComponent<AudioSource>();
    horse = GetComponent<HorseController>();
}

void HoofBeats::Update()
{
    const float v = speed.Update(transform()->position(), Time::deltaTime());
    // Compared with the last frame, so mounting starts one snort.
    if (horse->isMounted && !wasMounted) source->PlayOneShot(snortClip);
    wasMounted = horse->isMounted;
    if (v < stillSpeed) {
        if (source->isPlaying()) source->Stop();
        return;
    }
    // The loops are made at the walk's and the canter's own speeds.
    const bool canter = v > (horse->walkSpeed + horse->canterSpeed) / 2;
    const std::string& clip = canter ? canterClip : walkClip;
    // Play is called only on a change of clip or after a stop; calling it every frame would keep
    // restarting the loop.
    if (source->clip != clip || !source->isPlaying()) {
        source->clip = clip;
        source->loop = true;
        source->Play();
    }
    // Pitch is 1 at the gait's own speed; half that speed is held at 0.75.
    source->SetPitch(Mathf::Clamp(v / (canter ? horse->canterSpeed : horse->walkSpeed), 0.75f, 1.3f));
}

} // namespace patrol
