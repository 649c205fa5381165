#pragma once
// A second, plainer button set for the main menu: straight to the level
// selection (no ad on the way), the publisher's page of games, and a yes/no
// pair for a quit prompt of its own.
#include "platform/core/behaviour.h"

namespace patrol {

class MainMenuEfftecs final : public Behaviour {
public:
    // The store page listing the publisher's games that btnFun opens.
    static constexpr const char* publisherGamesLink = "https://store.example.com/developer/example-games";

    // Asks for the level selection by the all-lower-case name; scene names are
    // looked up ignoring case, so it reaches "LevelSelection".
    void btnPlay();
    // Not on the menu: its More Apps button and exit dialog already open the
    // publisher's games and ask before quitting.
    void btnFun();
    void btnYes();
    void btnNo();

    static void Describe(TypeBuilder<MainMenuEfftecs>& t);
};

} // namespace patrol
