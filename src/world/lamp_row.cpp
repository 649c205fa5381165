/*
 * Helpers shared by the blinking effects: two check a setting and log what is wrong with it, and
 * the third switches a single lamp.
 */
#include "world/lamp_row.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <cmath>
#include <string>

namespace patrol {

void SwitchLamp(const LampRow& row, std::size_t i, bool on)
{
    if (i < row.size()) row[i]->SetActive(on);
}

void CheckLampRow(const LampRow& row, std::size_t wanted, const GameObject& owner, std::string_view field)
{
    if (row.size() >= wanted) return;
    Log::Write(owner.path() + ": " + std::string(field) + " holds " + std::to_string(row.size()) + " of " +
               std::to_string(wanted) + " lamps; the missing ones stay dark");
}

float SafePeriod(float seconds, float fallback, const GameObject& owner, std::string_view field)
{
    // The finite test also turns away infinity, with which the next step would never come. So 0.5
    // passes unchanged, while 0 or -1 gives `fallback`.
    if (std::isfinite(seconds) && seconds > 0) return seconds;
    Log::Write(owner.path() + ": " + std::string(field) + " of " + std::to_string(seconds) +
               " s cannot blink; it uses " + std::to_string(fallback) + " s");
    return fallback;
}

} // namespace patrol
