#pragma once
// A row of lamps (lights, siren heads, arrows) switched by activating and
// deactivating their objects, for the blinking effects of this folder.
#include "platform/core/ref.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace patrol {

class GameObject;

using LampRow = std::vector<Ref<GameObject>>;

// Lamp `i` on or off; an index past the end of the row is left alone (a row
// shorter than its effect expects was logged by CheckLampRow).
void SwitchLamp(const LampRow& row, std::size_t i, bool on);

// Logs once when `row` holds fewer than `wanted` lamps; the missing ones are
// simply never lit. `owner` and `field` name the place for the log line.
void CheckLampRow(const LampRow& row, std::size_t wanted, const GameObject& owner, std::string_view field);

// A blink period that the delayed-call chain can run on: a period of 0 or
// less (or not a number) would fire every frame, so it is logged and
// replaced by `fallback`.
float SafePeriod(float seconds, float fallback, const GameObject& owner, std::string_view field);

} // namespace patrol
