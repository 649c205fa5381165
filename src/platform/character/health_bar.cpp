/*
 * Sync first turns a bar value that differs from the one last written into damage or healing, then
 * rewrites the bar from the resulting health. The last written value and its owner are kept
 * between calls for that comparison.
 */
#include "platform/character/health_bar.h"

#include "platform/character/camera_controller.h"
#include "platform/character/damage.h"
#include "platform/character/health.h"
#include "platform/core/game_object.h"
#include "platform/core/mathf.h"
#include "platform/core/type_registry.h"
#include "platform/ui/slider.h"

namespace patrol {

void HealthBar::Awake()
{
    if (!bar) bar = GetComponent<Slider>();
}

void HealthBar::Start()
{
    Sync();
}

void HealthBar::LateUpdate()
{
    Sync();
}

Health* HealthBar::Current() const
{
    if (health) return health.get();
    if (!cameraController || !cameraController->character) return nullptr;
    return cameraController->character->gameObject()->GetComponent<Health>();
}

void HealthBar::Sync()
{
    Health* h = Current();
    if (h == nullptr || !bar) return;
    Slider& s = *bar;
    const float range = s.maxValue - s.minValue;
    // After a switch of character the old bar value says nothing about the new health, so it is
    // only overwritten.
    const bool sameHealth = shownHealth == h;
    // Someone else wrote the bar since the last sync: that change is the health's.
    if (sameHealth && s.value() != shown && range > 0.0f && !h->isDead) {
        // Dealing all the remaining health leaves no rounding remnant that would keep him alive.
        if (s.value() <= s.minValue) {
            Damage fatal;
            fatal.damageValue = h->currentHealth;
            h->TakeDamage(fatal);
        } else {
            // With a bar of 0..1, a maximum health of 100 and a fall from 0.8 to 0.7, change is
            // about -10, so a blow of 10.
            const float change = (s.value() - shown) / range * h->maxHealth;
            if (change < 0.0f) {
                Damage blow;
                blow.damageValue = -change;
                h->TakeDamage(blow);
            } else {
                h->currentHealth = Mathf::Min(h->currentHealth + change, h->maxHealth);
            }
        }
    }
    shownHealth = h;
    const float share = h->maxHealth > 0.0f ? h->currentHealth / h->maxHealth : 0.0f;
    s.SetValue(s.minValue + share * range);
    // Read back, so that any adjustment the slider made is not taken for an outside change.
    shown = s.value();
}

void HealthBar::Describe(TypeBuilder<HealthBar>& t)
{
    t.Base<Behaviour>()
        .Field<&HealthBar::bar>("bar")
        .Field<&HealthBar::cameraController>("cameraController")
        .Field<&HealthBar::health>("health")
        .Op<&HealthBar::Sync>("Sync");
}

} // namespace patrol
