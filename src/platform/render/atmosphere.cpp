#include "platform/render/atmosphere.h"

#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace patrol {
namespace {

// Those enabled on active objects, in the order they were enabled.
std::vector<Ref<Atmosphere>>& Live()
{
    static std::vector<Ref<Atmosphere>> all;
    return all;
}

} // namespace

void Atmosphere::Describe(TypeBuilder<Atmosphere>& t)
{
    t.Base<Behaviour>()
        .Field<&Atmosphere::skyColor>("skyColor")
        .Field<&Atmosphere::hazeColor>("hazeColor")
        .Field<&Atmosphere::fogDensity>("fogDensity")
        .Field<&Atmosphere::ambient>("ambient");
}

Atmosphere* Atmosphere::Current()
{
    // One alone (a level's) needs no walk of the scene to be found first.
    Atmosphere* only = nullptr;
    int count = 0;
    for (const Ref<Atmosphere>& a : Live())
        if (a && a->enabled) only = a.get(), ++count;
    if (count <= 1) return only;
    for (Atmosphere* a : FindObjectsOfType<Atmosphere>())
        if (a->enabled) return a;
    return nullptr;
}

void Atmosphere::OnEnable()
{
    Live().push_back(Ref<Atmosphere>(this));
}

void Atmosphere::OnDisable()
{
    std::erase_if(Live(), [this](const Ref<Atmosphere>& a) { return !a || a.get() == this; });
}

} // namespace patrol
