#pragma once
// The horse's hooves: the walk's four beats or the canter's three, looped on
// the horse's audio source while it moves, quickened or slowed with its
// speed so they stay in step with the gait; it snorts as a rider mounts.
#include "platform/anim/ground_speed.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <string>

namespace patrol {

class AudioSource;
class HorseController;

class HoofBeats final : public Behaviour {
public:
    std::string walkClip = "hoof_walk";
    std::string canterClip = "hoof_canter";
    std::string snortClip = "horse_snort";
    float stillSpeed = 0.4f; // units per second under which the hooves are quiet

    void Start() override;
    void Update() override;

    static void Describe(TypeBuilder<HoofBeats>& t);

private:
    Ref<AudioSource> source;
    Ref<HorseController> horse;
    GroundSpeed speed;
    bool wasMounted = false;
};

} // namespace patrol
