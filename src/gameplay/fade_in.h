#pragma once
// A black image over the screen that clears by itself when its scene starts.
// Its alpha first climbs past 2 (still drawn opaque), then falls below 0, in
// steps of 0.1 chained by delayed calls: about 1.2 s opaque in all, visibly
// clearing only in the last 0.6 s (game clock).
#include "platform/core/behaviour.h"

namespace patrol {

class fadeIn final : public Behaviour {
public:
    float temp = 1;     // alpha of the image; above 1 draws opaque
    bool check = false; // the clearing has begun: the climb stops

    void Start() override;

    void fadeInStart();
    void IncrementFadeIn();
    void DecreaseFadeIn();
    void fadeInEnd();

    static void Describe(TypeBuilder<fadeIn>& t);

private:
    void Paint();
};

} // namespace patrol
