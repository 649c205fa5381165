#pragma once
// Sets the horse's coat: numbered material lists (list 0 the body, list 1
// the mane and tail, as the horse's content arranges them), each switched to
// one of its entries by SetMaterial(list, entry).
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <vector>

namespace patrol {

class MaterialList;

class MaterialChanger final : public Behaviour {
public:
    std::vector<Ref<MaterialList>> materialLists;

    // A list that is not there is a log line, and nothing changes.
    void SetMaterial(int list, int entry);

    static void Describe(TypeBuilder<MaterialChanger>& t);
};

} // namespace patrol
