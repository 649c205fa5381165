/*
 * Drives an image's alpha with two loops of delayed calls: fadeInStart and IncrementFadeIn
 * alternate while temp climbs, then DecreaseFadeIn and fadeInEnd alternate while it falls.
 */
#include "gameplay/fade_in.h"

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"

namespace patrol {
namespace {

constexpr float kStep = 0.03f; // s between two links of the chain

} // namespace

void fadeIn::Describe(TypeBuilder<fadeIn>& t)
{
    t.Base<Behaviour>()
        .Field<&fadeIn::temp>("temp")
        .Field<&fadeIn::check>("check")
        .Op<&fadeIn::fadeInStart>("fadeInStart")
        .Op<&fadeIn::IncrementFadeIn>("IncrementFadeIn")
        .Op<&fadeIn::DecreaseFadeIn>("DecreaseFadeIn")
        .Op<&fadeIn::fadeInEnd>("fadeInEnd");
}

void fadeIn::Start()
{
    fadeInStart();
}

void fadeIn::Paint()
{
    Ref<Image>(GetComponent<Image>())->color = Color(0, 0, 0, temp);
}

void fadeIn::fadeInStart()
{
    if (check) return;
    Paint();
    // A round of the climb is two links, 0.06 s for 0.1 of alpha; the first value above 2 turns
    // the chain downwards.
    if (temp <= 2)
        Invoke(&fadeIn::IncrementFadeIn, kStep);
    else
        Invoke(&fadeIn::DecreaseFadeIn, kStep);
}

void fadeIn::IncrementFadeIn()
{
    temp += 0.1f;
    Invoke(&fadeIn::fadeInStart, kStep);
}

void fadeIn::DecreaseFadeIn()
{
    // Below 0 nothing more is scheduled and the chain ends, with the image last painted fully
    // transparent.
    if (temp >= 0) Invoke(&fadeIn::fadeInEnd, kStep);
    check = true;
}

void fadeIn::fadeInEnd()
{
    temp -= 0.1f;
    Paint();
    Invoke(&fadeIn::DecreaseFadeIn, kStep);
}

} // namespace patrol
