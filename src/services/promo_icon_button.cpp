/*
 * Shows one promoted app's icon as a button once the panel's feed can supply it. Start hides the
 * slot and begins a wait that starts itself again until the feed has been fetched and the record's
 * icon is ready. ShowAdIcon then puts the sprite on the image and ties the button to onclick,
 * which passes the touch on to the record.
 */
#include "services/promo_icon_button.h"

#include "platform/core/game_object.h"
#include "platform/core/type_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/server_icon_ad.h"

namespace patrol {

void PromoIconButton::Describe(TypeBuilder<PromoIconButton>& t)
{
    t.Field<&PromoIconButton::indexOfAd>("indexOfAd")
        .State<&PromoIconButton::showingAd>("showingAd")
        .Op<&PromoIconButton::ShowAdIcon>("ShowAdIcon")
        .Op<&PromoIconButton::onclick>("onclick");
}

void PromoIconButton::Start()
{
    Ref<Image> image = GetComponent<Image>();
    Ref<Button> button = GetComponent<Button>();
    image->enabled = false;
    button->enabled = false;
    StartCoroutine(WaitForAd());
}

Routine PromoIconButton::WaitForAd()
{
    co_await WaitSeconds(static_cast<float>(ServerIconAD::serverAdInstance->waitTime));
    const ServerIconAD& panel = *ServerIconAD::serverAdInstance;
    // adsFetched is set after the records have been kept, so once it is true an index past the end
    // stays out of range and the slot can give up.
    if (!panel.adsFetched) {
        StartCoroutine(WaitForAd());
        co_return;
    }
    // A negative index is out of range too.
    if (indexOfAd < 0 || static_cast<std::size_t>(indexOfAd) >= panel.fetchedAds.size()) co_return;
    const IconAd& ad = panel.fetchedAds[static_cast<std::size_t>(indexOfAd)];
    if (!ad.active) co_return;
    if (!ad.ready) {
        StartCoroutine(WaitForAd());
        co_return;
    }
    ShowAdIcon();
}

void PromoIconButton::ShowAdIcon()
{
    const ServerIconAD& panel = *ServerIconAD::serverAdInstance;
    const bool ready = indexOfAd >= 0 && static_cast<std::size_t>(indexOfAd) < panel.fetchedAds.size() &&
                       panel.fetchedAds[static_cast<std::size_t>(indexOfAd)].ready;
    // A call by name can come before the feed or the icon has arrived; it then goes back to
    // waiting.
    if (!ready) {
        StartCoroutine(WaitForAd());
        return;
    }
    Ref<Image> image = GetComponent<Image>();
    Ref<Button> button = GetComponent<Button>();
    image->runtimeSprite = *panel.fetchedAds[static_cast<std::size_t>(indexOfAd)].spriteRunTime;
    // A repeated call refreshes the sprite but adds no second listener, so one touch still runs
    // onclick once.
    if (!showingAd) {
        Ref<PromoIconButton> self(this);
        button->AddListener([self] {
            if (PromoIconButton* slot = self.get()) slot->onclick();
        });
    }
    showingAd = true;
    image->enabled = true;
    button->enabled = true;
}

void PromoIconButton::onclick()
{
    if (!showingAd) return;
    ServerIconAD::serverAdInstance->fetchedAds[static_cast<std::size_t>(indexOfAd)].CallIcon();
}

} // namespace patrol
