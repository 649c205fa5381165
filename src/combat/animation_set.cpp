/*
 * Two timed methods schedule each other to swing the barrier without end, while a separate trigger
 * raises it. With `time` at 4, "goBack" goes on at 4 s, off at 8 s and on again at 12 s.
 */
#include "combat/animation_set.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"

namespace patrol {

void AnimationSet::Describe(TypeBuilder<AnimationSet>& t)
{
    t.Base<Behaviour>()
        .Field<&AnimationSet::animator>("animator")
        .Field<&AnimationSet::time>("time")
        .Op<&AnimationSet::goBack>("goBack")
        .Op<&AnimationSet::goBackAgain>("goBackAgain");
}

void AnimationSet::Start()
{
    Invoke(&AnimationSet::goBack, time);
}

void AnimationSet::goBack()
{
    animator->SetBool("goBack", true);
    Invoke(&AnimationSet::goBackAgain, time);
}

void AnimationSet::goBackAgain()
{
    animator->SetBool("goBack", false);
    Invoke(&AnimationSet::goBack, time);
}

void AnimationSet::OnTriggerEnter(Collider& other)
{
    // Logged before the tags are tested, so colliders that do not raise the barrier appear too.
    Log::Write("pole: " + other.gameObject()->name);
    if (CompareTag("pole") && other.gameObject()->CompareTag("Player")) animator->SetBool("goUp", true);
}

} // namespace patrol
