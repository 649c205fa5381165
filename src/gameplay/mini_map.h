#pragma once
// The HUD's map in a corner of the screen: a rectangle of the HUD (the
// Widget on this object) that `view`, an orthographic camera looking
// straight down, draws into, kept above the player with north up. Over the
// streets it shows icons for the player, the horse, the vehicle being
// chased and every enemy out on the street: flat shapes of the `icon`
// prefab tagged "MapIcon", which only map cameras draw. An icon whose thing
// is gone, switched off, down or still riding in a vehicle hides. The icons
// lie at `iconHeight` over the ground, above the roofs, so nothing on the
// ground hides them; the player's over the horse's, so the rider shows when
// mounted. The map's camera is on while this object is (the HUD hides with
// a dialog or a panel open, and the map with it) and none of `hideUnder` is
// shown (controls a level lays over the map's corner); hidden, its
// rectangle is switched off too, so nothing keeps clear of it.
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/scene/prefab.h"

#include <string>
#include <vector>

namespace patrol {

class AIEnemyController;
class Camera;
class EnemyAI;
class EnemyVehicle;
class GameObject;
class GamePlayManager;
class Widget;

class MiniMap final : public Behaviour {
public:
    Ref<GamePlayManager> gpm; // found at start when not set
    Ref<Camera> view;         // the map's camera
    Prefab icon;              // one flat shape, tagged "MapIcon"
    std::vector<Ref<GameObject>> hideUnder;
    float height = 100;       // world units of the camera above the player
    float iconHeight = 60;    // world units of the icons above the ground
    float playerIconSize = 7; // world units across
    float iconSize = 5;       // world units across, every other icon
    std::string playerMaterial = "VehicleBlue";
    std::string horseMaterial = "CoatChestnut";
    std::string vehicleMaterial = "VehicleRed";
    std::string enemyMaterial = "VehicleYellow";

    // Run-time state: how many enemies the map shows now.
    int enemiesShown = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<MiniMap>& t);

private:
    struct Mark {
        Ref<GameObject> icon;
        float lift = 0; // above `iconHeight`, so that one icon lies over another
    };
    Mark MakeIcon(const std::string& material, float size, float lift);
    // Shows the icon over `thing` (turned with it), or hides it when null.
    void Place(Mark& mark, const GameObject* thing);
    // The camera's viewport: this object's rectangle of the HUD on the screen.
    void FitViewport();
    // Shows or hides the map (its camera and its rectangle).
    void Show(bool shown);
    bool Uncovered() const; // by none of `hideUnder`

    Mark player_, horse_;
    std::vector<Ref<EnemyVehicle>> vehicles_;
    std::vector<Mark> vehicleMarks_;
    std::vector<Ref<EnemyAI>> soldiers_;
    std::vector<Ref<AIEnemyController>> gangsters_;
    std::vector<Mark> enemyMarks_; // soldiers', then gangsters'
    Ref<Widget> rect_;
};

} // namespace patrol
