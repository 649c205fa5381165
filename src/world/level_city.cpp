#include "world/level_city.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/scene/prefab_library.h"
#include "platform/scene/scene_load_system.h"

namespace patrol {

void LevelCity::Describe(TypeBuilder<LevelCity>& t)
{
    t.Base<Behaviour>().Field<&LevelCity::city>("city");
}

void LevelCity::Awake()
{
    // An unset or broken prefab raises here and is logged at this callback's
    // boundary: the level plays on, without its city.
    GameObject* laid = Instantiate(city, transform());
    laid->name = "City";
    // A city is laid once a load and its parsed file is large: not worth keeping.
    if (auto* loading = Engine::Current().GetSystem<SceneLoadSystem>()) loading->prefabs().Forget(city.name);
}

} // namespace patrol
