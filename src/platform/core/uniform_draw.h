#pragma once
// Uniform numbers drawn from a standard random engine the same way on every
// standard library. The engines (std::mt19937, std::minstd_rand) are fixed
// bit for bit by the C++ standard, but the distributions are not: libstdc++
// and libc++ turn the same engine output into different numbers, so a
// seeded run would play differently in the browser build than natively.
// Every random choice of the engine and the game goes through these.
#include <cmath>
#include <cstdint>

namespace patrol {

// The count of values an engine gives (engines of up to 32 bits).
template <class Engine> std::uint64_t EngineSpan()
{
    static_assert(Engine::max() - Engine::min() <= 0xffffffffu);
    return static_cast<std::uint64_t>(Engine::max() - Engine::min()) + 1;
}

// An integer in [lo, hi], every value equally likely: a draw that would fall
// in the engine's last incomplete block of (hi - lo + 1) values is thrown
// away and drawn again, so there is no bias toward small values. hi < lo
// gives lo.
template <class Engine> int UniformInt(Engine& engine, int lo, int hi)
{
    if (hi <= lo) return lo;
    const std::uint64_t count = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t span = EngineSpan<Engine>();
    // Engines narrower than the range (none the game uses) are combined two
    // draws at a time.
    const bool wide = count > span;
    const std::uint64_t drawSpan = wide ? span * span : span;
    const std::uint64_t limit = drawSpan - drawSpan % count;
    for (;;) {
        std::uint64_t draw = static_cast<std::uint64_t>(engine() - Engine::min());
        if (wide) draw = draw * span + static_cast<std::uint64_t>(engine() - Engine::min());
        if (draw < limit) return static_cast<int>(lo + static_cast<std::int64_t>(draw % count));
    }
}

// A double in [0, 1): one engine draw scaled by its span.
template <class Engine> double Uniform01(Engine& engine)
{
    return static_cast<double>(engine() - Engine::min()) / static_cast<double>(EngineSpan<Engine>());
}

// A float in [lo, hi): worked out in double, then kept below hi where the
// rounding to float would reach it.
template <class Engine> float UniformFloat(Engine& engine, float lo, float hi)
{
    const float value = static_cast<float>(lo + (static_cast<double>(hi) - lo) * Uniform01(engine));
    return value < hi || hi <= lo ? value : std::nextafter(hi, lo);
}

} // namespace patrol
