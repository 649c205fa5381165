/*
 * Exact, case-sensitive name searches over a model's clips and nodes, front to back, so the lowest
 * index wins when names repeat.
 */
#include "platform/model/model.h"

namespace patrol {

int Model::FindClip(const std::string& clipName) const
{
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

int Model::FindNode(const std::string& nodeName) const
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

} // namespace patrol
