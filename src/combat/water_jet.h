#pragma once
// The fire hose the policeman carries in the fire levels: while the "Spray"
// control is held, the jet's particle system on this object sprays from his
// hands along the view of the aim camera, so he aims it by turning the
// camera. Its drops strike whatever solid collider they meet (a fire counts
// them). An audio source on the object hisses while it sprays.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/vec3.h"

#include <string>

namespace patrol {

class AudioSource;
class ParticleSystem;
class Transform;

class WaterJet final : public Behaviour {
public:
    Ref<Transform> aimCamera;          // the jet follows its view; the "MainCamera" object when not set
    Ref<Transform> holder;             // sprays from here; the policeman ("Player") when not set
    Vec3 nozzle{0, 1.3f, 0.6f};        // from the holder, in the aim's axes but level
    std::string sprayButton = "Spray"; // held to spray

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<WaterJet>& t);

private:
    Ref<ParticleSystem> jet;
    Ref<AudioSource> hiss; // null when the object has none
};

} // namespace patrol
