#pragma once
// A digest of where the game stands, so two runs can be compared without
// diffing their answers (`patrol run --hash`). It covers the active scene
// and the persistent objects in scene order (each object's unique path, its
// active flag, its local position, rotation and scale, and its components
// with the enabled flag of each behaviour) and every preference, in key
// order. Floats enter as the shortest text that reads back as the same bits,
// nothing depends on addresses or thread timing, and the digest is 64-bit
// FNV-1a over that text, written as 16 lower-case hex digits.
#include <cstdint>
#include <string>
#include <string_view>

namespace patrol {

class Engine;
class PrefsStore;

class StateHash {
public:
    // The canonical text the digest is taken over, one line per object and
    // per preference (no preferences when `prefs` is null).
    static std::string Text(Engine& engine, const PrefsStore* prefs);
    static std::string Digest(Engine& engine, const PrefsStore* prefs);
    static std::uint64_t Fnv1a64(std::string_view bytes);
};

} // namespace patrol
