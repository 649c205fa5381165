#pragma once
// The game ships no sound files, so the window makes its clips at start:
// short synthesised sounds chosen by the clip's name (a click for buttons,
// a shot, a hurt grunt, an explosion, a siren, a music loop, and a soft
// blip for anything else). Mono float samples in -1..1.
#include <string_view>
#include <vector>

namespace patrol {

enum class ClipKind { Click, Shot, Hurt, Explosion, Siren, Music, Blip };

// The kind a content clip name sounds as ("ButtonClick" → Click, "gameplay_music" → Music, ...).
ClipKind ClipKindFor(std::string_view clipName);
std::vector<float> SynthesiseClip(ClipKind kind, int sampleRate);

} // namespace patrol
