#pragma once
// The first screen of the game: the way to the horse, vehicle and level
// selections, the two store links (rating this game, the maker's other
// games) and, on the back key, a dialog that asks before the game quits.
//
// At its start it opens a new player's save: level 1 unlocked and 500 coins,
// written only when missing, so a returning player's values (even 0 coins)
// stay as they are.
//
// The back key counts on its release, and only once the consent question is
// out of the way (GameConstants::policyPanelOn). A release counts only when
// the key also went down on this screen: the press of a back key that brought
// the player here from another screen belongs to that screen.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace patrol {

class AudioSource;
class GameObject;

class MainMenu final : public Behaviour {
public:
    Ref<AudioSource> btnSound;
    Ref<GameObject> exitPanel; // its yes button calls YesExit, its no button NoResumePlay

    void Start() override;
    void Update() override;

    void toCharacterSelection();
    void toLevelSelection(); // no click of its own
    void toVehicleSelection();
    void RateUs();
    void MoreApps();
    void toggleExitScreen(bool val);
    void YesExit();
    void NoResumePlay();

    static void Describe(TypeBuilder<MainMenu>& t);

private:
    bool backPressedHere = false; // the back key went down while this screen was shown
};

} // namespace patrol
