#pragma once
// The player's two volume settings, applied by the mixer on top of every
// source's own volume and the listener's: one for music, one for every
// other sound. 0..1, run-wide; writes outside are clamped.
namespace patrol {

class MixerGains {
public:
    static float music() { return music_; }
    static float effects() { return effects_; }
    static void SetMusic(float v);
    static void SetEffects(float v);

private:
    static inline float music_ = 1.0f;
    static inline float effects_ = 1.0f;
};

} // namespace patrol
