/*
 * Button handlers that keep no state and share none: changing scene, opening the store page and
 * quitting are one platform call each, so no order among them matters.
 */
#include "screens/main_menu/main_menu_efftecs.h"

#include "platform/app/application.h"
#include "platform/core/type_builder.h"
#include "platform/scene/scene_manager.h"

namespace patrol {

// No fields are registered; the link is a compile-time constant.
void MainMenuEfftecs::Describe(TypeBuilder<MainMenuEfftecs>& t)
{
    t.Base<Behaviour>()
        .Op<&MainMenuEfftecs::btnPlay>("btnPlay")
        .Op<&MainMenuEfftecs::btnFun>("btnFun")
        .Op<&MainMenuEfftecs::btnYes>("btnYes")
        .Op<&MainMenuEfftecs::btnNo>("btnNo");
}

void MainMenuEfftecs::btnPlay()
{
    SceneManager::LoadScene("levelselection");
}

void MainMenuEfftecs::btnFun()
{
    Application::OpenURL(publisherGamesLink);
}

void MainMenuEfftecs::btnYes()
{
    Application::Quit();
}

void MainMenuEfftecs::btnNo() {}

} // namespace patrol
