#pragma once
// An icon slot on a screen: an image with a button that binds itself to one
// record of the cross-promotion feed by index, shows its icon once it has
// been downloaded, and opens the promoted app's store page when touched.
#include "platform/core/behaviour.h"

namespace patrol {

class PromoIconButton final : public Behaviour {
public:
    int indexOfAd = 0;      // index in ServerIconAD's records
    bool showingAd = false; // the icon is on show

    void Start() override;
    void ShowAdIcon();
    void onclick();

    static void Describe(TypeBuilder<PromoIconButton>& t);

private:
    // Polls the panel every `waitTime` seconds until the record is ready, or
    // stops for good when there is no such record.
    Routine WaitForAd();
};

} // namespace patrol
