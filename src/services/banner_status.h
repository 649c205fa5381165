#pragma once
// The banner visibility the game asked for last; a banner that finishes
// loading takes it.
namespace patrol {

enum class BannerStatus { Show = 0, Hide = 1 };

} // namespace patrol
