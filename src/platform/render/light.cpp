#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/core/lifetime.h"
#include "platform/core/ref.h"
#include "platform/core/type_registry.h"

#include <vector>

namespace patrol {
namespace {

// The lights enabled on active objects, in the order they were enabled.
std::vector<Ref<Light>>& Live()
{
    static std::vector<Ref<Light>> lights;
    return lights;
}

bool Shines(const Light& l)
{
    return l.enabled && l.lightType == LightType::Directional && l.intensity > 0;
}

} // namespace

void Light::Describe(TypeBuilder<Light>& t)
{
    t.Base<Behaviour>()
        .Field<&Light::lightType>("type")
        .Field<&Light::color>("color")
        .Field<&Light::intensity>("intensity")
        .Field<&Light::range>("range");
}

Light* Light::Sun()
{
    // Without walking the scene when one sun alone shines (the usual case):
    // scene order decides only between several.
    Light* only = nullptr;
    int suns = 0;
    for (const Ref<Light>& l : Live())
        if (l && Shines(*l)) only = l.get(), ++suns;
    if (suns <= 1) return only;
    for (Light* l : FindObjectsOfType<Light>())
        if (Shines(*l)) return l;
    return nullptr;
}

void Light::OnEnable()
{
    Live().push_back(Ref<Light>(this));
}

void Light::OnDisable()
{
    std::erase_if(Live(), [this](const Ref<Light>& l) { return !l || l.get() == this; });
}

} // namespace patrol
