#include "platform/enemy_ai/register_enemy_ai.h"

#include "platform/core/type_registry.h"
#include "platform/enemy_ai/ai_enemy_controller.h"
#include "platform/enemy_ai/ai_weapon.h"

namespace patrol {

void RegisterEnemyAiTypes(TypeRegistry& r)
{
    // Once only: registered fields keep a pointer to the enum's record.
    if (r.EnumOf<DeathMode>() == nullptr)
        r.AddEnum<DeathMode>("DeathMode", {{"Animation", DeathMode::Animation},
                                           {"AnimationThenRagdoll", DeathMode::AnimationThenRagdoll},
                                           {"Ragdoll", DeathMode::Ragdoll}});
    r.Add<AIWeapon>("AIWeapon");
    r.Add<AIEnemyController>("AIEnemyController");
}

} // namespace patrol
