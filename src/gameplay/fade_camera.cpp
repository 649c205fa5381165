/*
 * Paints one stretched black pixel over the screen until its curve reaches 0. Each pass draws the
 * alpha worked out by the pass before it, so RedoFade has to reset the alpha as well as the clock
 * and the done flag.
 */
#include "gameplay/fade_camera.h"

#include "platform/app/screen.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"
#include "platform/core/type_builder.h"
#include "platform/core/type_registry.h"
#include "platform/ui/gui.h"

#include <cstdint>

namespace patrol {

void FadeCamera::Describe(TypeBuilder<FadeCamera>& t)
{
    t.Base<Behaviour>()
        .Field<&FadeCamera::FadeCurve>("FadeCurve")
        .State<&FadeCamera::_alpha>("_alpha")
        .State<&FadeCamera::_done>("_done")
        .State<&FadeCamera::_time>("_time")
        .Op<&FadeCamera::RedoFade>("RedoFade");
}

void FadeCamera::OnGUI()
{
    if (_done) return;
    if (!_texture) _texture = Texture{1, 1, {0, 0, 0, 0}, "FadeCamera"};
    // Index 3 is the pixel's alpha byte. Clamping keeps a curve that overshoots 0..1 within a
    // byte; an alpha of 0.4 becomes 102.
    _texture->pixels[3] =
        static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(_alpha) * 255)); // black, _alpha
    _time += Time::deltaTime();
    _alpha = FadeCurve.Evaluate(_time);
    GUI::DrawTexture(Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
                     *_texture);
    if (_alpha <= 0) _done = true;
}

void FadeCamera::RedoFade()
{
    _alpha = 1;
    _done = false;
    _time = 0;
}

} // namespace patrol
