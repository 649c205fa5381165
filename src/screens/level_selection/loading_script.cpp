/*
 * Runs a loop of delayed calls: each step shows one picture and schedules the next, and the last
 * hides all four and schedules the first again. Start sets off the one chain; calling a step from
 * elsewhere starts another beside it.
 */
#include "screens/level_selection/loading_script.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/ui/image.h"

namespace patrol {

void loadingScript::Describe(TypeBuilder<loadingScript>& t)
{
    t.Base<Behaviour>()
        .Field<&loadingScript::man1>("man1")
        .Field<&loadingScript::man2>("man2")
        .Field<&loadingScript::man3>("man3")
        .Field<&loadingScript::man4>("man4")
        .Op<&loadingScript::changeman1>("changeman1")
        .Op<&loadingScript::changeman2>("changeman2")
        .Op<&loadingScript::changeman3>("changeman3")
        .Op<&loadingScript::changeman4>("changeman4")
        .Op<&loadingScript::changemanOff>("changemanOff");
}

void loadingScript::Start()
{
    // Called directly, so the first picture shows without a delay: pictures at 0, 0.5, 1 and 1.5
    // s, all hidden at 2 s, the first again at 2.5 s.
    changeman1();
}

void loadingScript::changeman1()
{
    man1->gameObject()->SetActive(true);
    Invoke(&loadingScript::changeman2, step);
}

void loadingScript::changeman2()
{
    man2->gameObject()->SetActive(true);
    Invoke(&loadingScript::changeman3, step);
}

void loadingScript::changeman3()
{
    man3->gameObject()->SetActive(true);
    Invoke(&loadingScript::changeman4, step);
}

void loadingScript::changeman4()
{
    man4->gameObject()->SetActive(true);
    // This delay is what keeps the complete set on screen before it vanishes.
    Invoke(&loadingScript::changemanOff, step);
}

void loadingScript::changemanOff()
{
    man1->gameObject()->SetActive(false);
    man2->gameObject()->SetActive(false);
    man4->gameObject()->SetActive(false);
    man3->gameObject()->SetActive(false);
    Invoke(&loadingScript::changeman1, step);
}

} // namespace patrol
