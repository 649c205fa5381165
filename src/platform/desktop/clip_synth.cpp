/*
 * Builds short mono sounds from sine waves, noise and decay curves. ClipKindFor picks a kind from
 * words in a clip's name, and SynthesiseClip fills a buffer for that kind at the requested sample
 * rate. The two share no state, and the noise generator starts afresh in every call, so equal
 * arguments give equal samples.
 */
#include "platform/desktop/clip_synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

namespace patrol {
namespace {

constexpr float kTau = 6.2831853f;

// A small deterministic noise source, so every run sounds the same.
struct Noise {
    std::uint32_t state = 0x12345678u;
    float operator()()
    {
        // A linear congruential step that relies on unsigned wrap-around. The low bits of such a
        // generator are weak, so the top 24 are used: 0 to 16777215, divided by 8388608, less 1,
        // gives -1 to just under 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
    }
};

// Zero-filled, with the length truncated to whole samples: 0.25 s at 44100 gives 11025.
std::vector<float> Samples(float seconds, int rate)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
}

} // namespace

// Matches words anywhere in the lower-cased name, and the first group that matches wins, so the
// order of the tests matters: "FireButton" is a Shot because "fire" is tried before "button", and
// "RocketShot" is an Explosion.
ClipKind ClipKindFor(std::string_view clipName)
{
    std::string n(clipName);
    // Taking unsigned char matters, as std::tolower is undefined for negative values.
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&](const char* word) { return n.find(word) != std::string::npos; };
    if (has("music") || has("theme") || has("bg")) return ClipKind::Music;
    if (has("siren") || has("alarm")) return ClipKind::Siren;
    if (has("explo") || has("blast") || has("bomb") || has("rocket") || has("grenade"))
        return ClipKind::Explosion;
    if (has("shot") || has("gun") || has("fire") || has("shoot") || has("bullet")) return ClipKind::Shot;
    if (has("hurt") || has("hit") || has("pain") || has("damage") || has("death") || has("die"))
        return ClipKind::Hurt;
    if (has("click") || has("button") || has("tap") || has("select")) return ClipKind::Click;
    return ClipKind::Blip;
}

std::vector<float> SynthesiseClip(ClipKind kind, int rate)
{
    const float r = static_cast<float>(rate);
    Noise noise;
    std::vector<float> s;
    switch (kind) {
    case ClipKind::Click:
        s = Samples(0.04f, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // The decay reaches exp(-4.8), about 0.008, by the end of 0.04 s, so the clip does not
            // stop with an audible step.
            s[i] = 0.5f * std::sin(kTau * 1800 * t) * std::exp(-t * 120);
        }
        break;
    case ClipKind::Shot:
        s = Samples(0.25f, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // The weights add up to 1, which keeps the sum within -1..1.
            s[i] = (0.7f * noise() + 0.3f * std::sin(kTau * 90 * t)) * std::exp(-t * 22);
        }
        break;
    case ClipKind::Hurt:
        s = Samples(0.3f, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // Since f is multiplied by t again, the heard pitch falls twice as fast as f: it is
            // 220 - 600t, from 220 Hz down to 40 Hz at 0.3 s.
            const float f = 220 - 300 * t;
            s[i] = 0.45f * std::sin(kTau * f * t) * std::exp(-t * 8) + 0.05f * noise();
        }
        break;
    case ClipKind::Explosion: {
        s = Samples(1.2f, rate);
        float low = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            low += (noise() - low) * 0.05f; // a rumble: low-passed noise
            // Low-passing takes away much of the level, so a gain of 3 restores it and the clamp
            // catches the peaks.
            s[i] = std::clamp(3.0f * low * std::exp(-t * 3.5f), -0.9f, 0.9f);
        }
        break;
    }
    case ClipKind::Siren:
        s = Samples(1.6f, rate); // one rise and fall; loops seamlessly
        {
            float phase = 0;
            for (std::size_t i = 0; i < s.size(); ++i) {
                const float t = static_cast<float>(i) / r;
                const float f = 750 + 350 * std::sin(kTau * t / 1.6f);
                // The pitch changes all the time, so the phase is summed step by step; multiplying
                // the current f by t would bend the sweep. The average of 750 Hz over 1.6 s is
                // 1200 whole cycles, which is why the end meets the start.
                phase += kTau * f / r;
                s[i] = 0.25f * std::sin(phase);
            }
        }
        break;
    case ClipKind::Music: {
        // Eight bars of a calm arpeggio over a bass note: four seconds, looped.
        s = Samples(4.0f, rate);
        const float notes[8] = {220.0f, 277.18f, 329.63f, 440.0f, 196.0f, 246.94f, 293.66f, 392.0f};
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            // Sixteen steps of a quarter second. Steps 0 to 7 play the first four notes twice over
            // a 110 Hz bass, steps 8 to 15 the last four over 98 Hz. At t = 2.3 the step is 9, so
            // the lead is notes[5].
            const int step = static_cast<int>(t * 4) % 16;
            // Time since the current note began; it restarts the lead's decay on every step while
            // the bass holds its level.
            const float noteT = std::fmod(t, 0.25f);
            const float lead = notes[step % 4 + (step >= 8 ? 4 : 0)];
            const float bass = step >= 8 ? 98.0f : 110.0f;
            s[i] =
                0.12f * std::sin(kTau * lead * t) * std::exp(-noteT * 6) + 0.08f * std::sin(kTau * bass * t);
        }
        break;
    }
    case ClipKind::Blip:
        s = Samples(0.12f, rate);
        for (std::size_t i = 0; i < s.size(); ++i) {
            const float t = static_cast<float>(i) / r;
            s[i] = 0.3f * std::sin(kTau * 660 * t) * std::exp(-t * 25);
        }
        break;
    }
    return s;
}

} // namespace patrol
