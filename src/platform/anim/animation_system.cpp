/*
 * Steps the enrolled animations and then the animators once a frame, so IK hooks already see this
 * frame's clip times. Leaving only nulls an entry and Animate removes it at the end, which keeps
 * list positions steady while callbacks run.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animation.h"
#include "platform/anim/animator.h"
#include "platform/core/engine.h"

#include <algorithm>
#include <memory>

namespace patrol {
namespace {

template <class T> void Forget(std::vector<Ref<T>>& list, const T& item)
{
    // Erasing here instead would shift later entries under Animate's index and make it skip one.
    for (Ref<T>& r : list)
        if (r.get() == &item) r = nullptr;
}

template <class T> void Sweep(std::vector<Ref<T>>& list)
{
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

} // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine)
{
    if (auto* s = engine.GetSystem<AnimationSystem>()) return *s;
    return engine.AddSystem(std::make_unique<AnimationSystem>(engine));
}

void AnimationSystem::Enrol(Animator& a)
{
    // A component that leaves and enrols again goes to the end of the order.
    animators_.emplace_back(&a);
}

void AnimationSystem::Enrol(Animation& a)
{
    animations_.emplace_back(&a);
}

void AnimationSystem::Leave(const Animator& a)
{
    Forget(animators_, a);
}

void AnimationSystem::Leave(const Animation& a)
{
    Forget(animations_, a);
}

void AnimationSystem::Animate()
{
    const float dt = engine_.clock().deltaTime();
    // Index-based over the entries present at the start: a callback may
    // enrol more (they wait for the next frame) or leave (their Ref reads null).
    for (std::size_t i = 0, n = animations_.size(); i < n; ++i)
        if (Animation* a = animations_[i].get()) a->Advance(dt);
    for (std::size_t i = 0, n = animators_.size(); i < n; ++i)
        if (Animator* a = animators_[i].get()) a->Animate(dt);
    // No index is in use any more, so entries may move; those enrolled during the pass stay.
    Sweep(animations_);
    Sweep(animators_);
}

} // namespace patrol
