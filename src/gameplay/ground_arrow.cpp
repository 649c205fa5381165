/*
 * Runs a light-up loop as a chain of delayed calls. Start lights the first part, and each step
 * books the next with Invoke; changemanOff books changeman1 again, which closes the ring.
 */
#include "gameplay/ground_arrow.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"

namespace patrol {
namespace {

constexpr float kStep = 0.5f; // s between two steps of the loop

} // namespace

void GroundArrow::Describe(TypeBuilder<GroundArrow>& t)
{
    t.Base<Behaviour>()
        .Field<&GroundArrow::man1>("man1")
        .Field<&GroundArrow::man2>("man2")
        .Field<&GroundArrow::man3>("man3")
        .Field<&GroundArrow::man4>("man4")
        .Op<&GroundArrow::changeman1>("changeman1")
        .Op<&GroundArrow::changeman2>("changeman2")
        .Op<&GroundArrow::changeman3>("changeman3")
        .Op<&GroundArrow::changeman4>("changeman4")
        .Op<&GroundArrow::changemanOff>("changemanOff");
}

void GroundArrow::Start()
{
    changeman1();
}

void GroundArrow::changeman1()
{
    man1->SetActive(true);
    Invoke(&GroundArrow::changeman2, kStep);
}

void GroundArrow::changeman2()
{
    man2->SetActive(true);
    Invoke(&GroundArrow::changeman3, kStep);
}

void GroundArrow::changeman3()
{
    man3->SetActive(true);
    Invoke(&GroundArrow::changeman4, kStep);
}

void GroundArrow::changeman4()
{
    man4->SetActive(true);
    Invoke(&GroundArrow::changemanOff, kStep);
}

// All four parts go dark together, so they are lit for different times: man1 comes on at 0 s and
// stays for 2 s, man4 comes on at 1.5 s and stays for 0.5 s. The dark gap lasts one step before
// man1 returns.
void GroundArrow::changemanOff()
{
    man1->SetActive(false);
    man2->SetActive(false);
    man3->SetActive(false);
    man4->SetActive(false);
    Invoke(&GroundArrow::changeman1, kStep);
}

} // namespace patrol
