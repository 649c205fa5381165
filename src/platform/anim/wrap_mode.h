#pragma once
// What a clip does when its playback time reaches its length.
namespace patrol {

enum class WrapMode {
    Once, // stops at the end
    Loop, // starts over
};

} // namespace patrol
