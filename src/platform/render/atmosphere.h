#pragma once
// The look of the air where the camera is: the sky's colour, the haze the
// far end of a street fades into and how thick it is, and how much light
// the sky and the ground give to faces in shade. A level's own (its time of
// day, its district) stands on an object of the level, so it holds while
// the level is played; with none active the window takes the drawing
// camera's background colour for the sky and a clear day's haze. Nothing
// happens headless beyond the data.
#include "platform/core/behaviour.h"
#include "platform/core/color.h"

namespace patrol {

class Atmosphere final : public Behaviour {
public:
    Color skyColor{0.53f, 0.71f, 0.88f, 1.0f};  // overhead, towards the horizon it pales to the haze
    Color hazeColor{0.66f, 0.76f, 0.86f, 1.0f}; // the fog's and the horizon's colour
    float fogDensity = 0.0055f;                 // per world unit: about half gone at 150
    float ambient = 1;                          // times the sky's and the ground's light in shade

    // The first enabled one on an active object, in scene order; null when
    // there is none.
    static Atmosphere* Current();

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder<Atmosphere>& t);
};

} // namespace patrol
