/*
 * Measures the vehicle's speed from its position each frame and uses it twice: to time how long it
 * has stood, and to set the pitch of the source found in Start.
 */
#include "world/engine_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/type_builder.h"

namespace patrol {

namespace {

constexpr float kStanding = 0.3f;     // units per second under which a vehicle stands
constexpr float kMovingOff = 1.0f;    // and over which it moves
constexpr float kStandingLong = 1.0f; // s

} // namespace

void EngineSound::Describe(TypeBuilder<EngineSound>& t)
{
    t.Base<Behaviour>()
        .Field<&EngineSound::idlePitch>("idlePitch")
        .Field<&EngineSound::topPitch>("topPitch")
        .Field<&EngineSound::topSpeed>("topSpeed")
        .Field<&EngineSound::startClip>("startClip");
}

void EngineSound::Start()
{
    source = GetComponent<AudioSource>();
}

void EngineSound::Update()
{
    const float v = speed.Update(transform()->position(), Time::deltaTime());
    // From 0.3 to 1.0 neither branch runs: a slow roll keeps the standing time as it is.
    if (v < kStanding) {
        stood += Time::deltaTime();
    } else if (v > kMovingOff) {
        if (stood > kStandingLong && !startClip.empty()) source->PlayOneShot(startClip);
        stood = 0;
    }
    // With the defaults, 7 units per second gives 0.5 and a pitch of 1.15.
    source->SetPitch(Mathf::Lerp(idlePitch, topPitch, Mathf::Clamp01(v / topSpeed)));
}

} // namespace patrol
