#include "world/traffic.h"

#include "platform/core/game_object.h"
#include "platform/core/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/spline/spline_mover.h"
#include "platform/touch/auto_rotator.h"

namespace patrol {

namespace {

constexpr float kPersonClearDelay = 5.0f;  // s after a person leaves the volume
constexpr float kVehicleClearDelay = 3.0f; // s after the vehicle ahead drives out

} // namespace

void Traffic::Describe(TypeBuilder<Traffic>& t)
{
    t.Base<Behaviour>()
        .Field<&Traffic::isStopped>("isStopped")
        .State<&Traffic::otherObj>("otherObj")
        .Op<&Traffic::resumeMove>("resumeMove");
}

bool Traffic::IsPerson(const GameObject& o)
{
    return o.CompareTag("Player") || o.CompareTag("Horse") || o.CompareTag("Enemy");
}

bool Traffic::IsStoppedVehicle(const GameObject& o)
{
    if (!o.CompareTag("traffic")) return false;
    const Traffic* t = o.GetComponent<Traffic>();
    return t != nullptr && t->isStopped;
}

bool Traffic::IsMovingVehicle(const GameObject& o)
{
    if (!o.CompareTag("traffic")) return false;
    const Traffic* t = o.GetComponent<Traffic>();
    return t == nullptr || !t->isStopped;
}

void Traffic::OnTriggerEnter(Collider& other)
{
    if (other.isTrigger || !CompareTag("traffic")) return;
    GameObject& o = *other.gameObject();
    if (IsPerson(o) || IsStoppedVehicle(o)) Stop(o);
}

void Traffic::OnTriggerExit(Collider& other)
{
    if (other.isTrigger) return;
    GameObject& o = *other.gameObject();
    // Each exit schedules a resume of its own; several may be pending at once.
    if (IsPerson(o)) {
        otherObj = &o;
        Invoke(&Traffic::resumeMove, kPersonClearDelay);
    } else if (IsMovingVehicle(o)) {
        otherObj = &o;
        Invoke(&Traffic::resumeMove, kVehicleClearDelay);
    }
}

void Traffic::resumeMove()
{
    if (!CompareTag("traffic")) return;
    GameObject* o = otherObj.get();
    if (o == nullptr) return;
    if (IsPerson(*o) || IsMovingVehicle(*o)) Resume();
}

void Traffic::Stop(GameObject& o)
{
    Ref<SplineMover>(GetComponent<SplineMover>())->Pause(0); // 0: until resumed
    otherObj = &o;
    isStopped = true;
    SetAutoRotators(false);
}

void Traffic::Resume()
{
    Ref<SplineMover>(GetComponent<SplineMover>())->Resume();
    isStopped = false;
    SetAutoRotators(true);
}

void Traffic::SetAutoRotators(bool on)
{
    // Switched where they are found rather than gathered into a list first:
    // a queue stopping or draining costs no allocations.
    gameObject()->ForEachActive([on](GameObject& g) {
        const std::vector<Component*>& parts = g.components();
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (auto* r = ComponentCast<AutoRotator>(parts[i]); r != nullptr && r->alive()) r->enabled = on;
        return true;
    });
}

} // namespace patrol
