#pragma once
// A vehicle's engine: the looping clip of the object's audio source pitched
// by how fast the vehicle goes, from idlePitch standing to topPitch at
// topSpeed and beyond. `startClip`, when set, is heard each time the vehicle
// moves off after standing a while (a tram's bell).
#include "platform/anim/ground_speed.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class AudioSource;

class EngineSound final : public Behaviour {
public:
    float idlePitch = 0.8f;
    float topPitch = 1.5f;
    float topSpeed = 14.0f; // units per second
    std::string startClip;

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<EngineSound>& t);

private:
    Ref<AudioSource> source;
    GroundSpeed speed;
    float stood = 0; // s standing so far
};

} // namespace patrol
