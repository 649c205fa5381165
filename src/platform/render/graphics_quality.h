#pragma once
// How much the window's renderer spends on a frame, as the player set it for
// a slow machine: shadows and smoothed edges each on or off. Run-wide; the
// renderer reads them every frame, headless they are plain values.
namespace patrol {

class GraphicsQuality {
public:
    static bool shadows() { return shadows_; }
    static bool antiAliasing() { return antiAliasing_; }
    static void SetShadows(bool on) { shadows_ = on; }
    static void SetAntiAliasing(bool on) { antiAliasing_ = on; }

private:
    static inline bool shadows_ = true;
    static inline bool antiAliasing_ = true;
};

} // namespace patrol
