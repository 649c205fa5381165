#pragma once
// What a rewarded ad pays the viewer, as the network reports it.
#include <string>

namespace patrol {

struct Reward {
    std::string type;
    double amount = 0;
};

} // namespace patrol
