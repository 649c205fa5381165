/*
 * Each control plays a clip on the gorilla's Animation by name and then passes the matching pair
 * of flags to Pose for the Animator. The isAttacking flag outlives the call that sets it:
 * attacking raises it and notAttacking lowers it, while run and idle leave it as it is.
 */
#include "combat/animation_loader.h"

#include "gameplay/game_play_manager.h"
#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

namespace patrol {

void AnimationLoader::Describe(TypeBuilder<AnimationLoader>& t)
{
    t.Base<Behaviour>()
        .Field<&AnimationLoader::gorilla>("gorilla")
        .Field<&AnimationLoader::isAttacking>("isAttacking")
        .Field<&AnimationLoader::gpm>("gpm")
        .Op<&AnimationLoader::attacking>("attacking")
        .Op<&AnimationLoader::notAttacking>("notAttacking")
        .Op<&AnimationLoader::run>("run")
        .Op<&AnimationLoader::idle>("idle")
        .Op<&AnimationLoader::levelcomplete>("levelcomplete");
}

// Both flags are written on every call, so a new pose also clears the old one: run followed by
// attacking turns isRun off as it turns isPunch on.
void AnimationLoader::Pose(bool running, bool punching)
{
    // The Animation counts the clip's time; the Animator poses the model.
    if (auto* animator = gorilla->GetComponent<Animator>()) {
        animator->SetBool("isRun", running);
        animator->SetBool("isPunch", punching);
    }
}

void AnimationLoader::attacking()
{
    // It roars as it goes for the policeman, not again at every blow of one attack.
    if (AudioSource* roar = gorilla->GetComponent<AudioSource>(); roar != nullptr && !isAttacking)
        roar->Play();
    // Raised only after the roar test above, which needs the old value; raised earlier, it would
    // keep the roar silent.
    isAttacking = true;
    gorilla->GetComponent<Animation>()->Play("Attack Boxing");
    Pose(false, true);
}

// Lowers the flag alone; the punch clip and isPunch are left for run or idle to replace.
void AnimationLoader::notAttacking()
{
    isAttacking = false;
}

void AnimationLoader::run()
{
    auto* clips = gorilla->GetComponent<Animation>();
    clips->SetSpeed("Run", kRunSpeed);
    clips->Play("Run");
    Pose(true, false);
}

void AnimationLoader::idle()
{
    gorilla->GetComponent<Animation>()->Play("Idle");
    Pose(false, false);
}

void AnimationLoader::levelcomplete()
{
    gpm->LevelComplete();
}

} // namespace patrol
