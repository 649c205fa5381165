#pragma once
// One set of interchangeable materials for a part of a model (the coat of
// the body, neck, head and legs; the mane and tail): Apply(n) puts entry n
// into material slot `slot` of every renderer on this object and below it.
// The horse's material changer holds its lists by number.
#include "platform/core/behaviour.h"

#include <string>
#include <vector>

namespace patrol {

class MaterialList final : public Behaviour {
public:
    std::vector<std::string> materials; // material names, by entry number
    int slot = 0;                       // the renderers' material slot

    // An entry that is not there is a log line, and nothing changes.
    void Apply(int entry);

    static void Describe(TypeBuilder<MaterialList>& t);
};

} // namespace patrol
