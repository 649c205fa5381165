#pragma once
// The player's own look settings, on top of what each camera asks for: a
// factor on its sensitivity and whether up and down are swapped (flipping
// the camera's own invertY). Run-wide; LookInput applies them.
namespace patrol {

class LookSettings {
public:
    static constexpr float minSensitivity = 0.25f;
    static constexpr float maxSensitivity = 3.0f;

    static float sensitivity() { return sensitivity_; }
    // Held to [minSensitivity, maxSensitivity].
    static void SetSensitivity(float factor);
    static bool invert() { return invert_; }
    static void SetInvert(bool value) { invert_ = value; }

private:
    static inline float sensitivity_ = 1.0f;
    static inline bool invert_ = false;
};

} // namespace patrol
