#pragma once
// A full-screen black overlay painted by the immediate-mode interface, its
// opacity following FadeCurve over time: by default it starts opaque, eases
// to 0.7 at 0.6 s and clears at 1 s. Time advances on every interface pass
// (the engine runs two a frame, layout and paint), so the default fade is
// over after half a second of game time; it stands still while paused. Once
// the curve reaches 0 nothing more is drawn; a curve that never does keeps
// the overlay for as long as the scene lives.
#include "platform/core/animation_curve.h"
#include "platform/core/behaviour.h"
#include "platform/net/texture.h"

#include <optional>

namespace patrol {

class FadeCamera final : public Behaviour {
public:
    AnimationCurve FadeCurve{{{0, 1, 0, 0}, {0.6f, 0.7f, -1.8f, -1.2f}, {1, 0, 0, 0}}}; // alpha over s

    void OnGUI() override;

    // Starts the fade again from opaque.
    void RedoFade();

    static void Describe(TypeBuilder<FadeCamera>& t);

private:
    float _alpha = 1;                // painted by the next pass
    std::optional<Texture> _texture; // the overlay's one pixel, made on first use
    bool _done = false;              // the fade is over: nothing more is drawn
    float _time = 0;                 // s since the fade began
};

} // namespace patrol
