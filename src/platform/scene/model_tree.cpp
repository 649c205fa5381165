/*
 * Writes the prefab JSON for a model's object tree. ModelTreeJson first marks each node reachable
 * from the model's roots, then builds their objects recursively and lists a path per node. The
 * marks must be complete before any object is built, because a skin may name joints anywhere in
 * the tree. ModelFallbackJson writes a fixed one-child tree from a name alone.
 */
#include "platform/scene/model_tree.h"

#include "platform/model/model.h"

#include <nlohmann/json.hpp>

namespace patrol {
namespace {

using Json = nlohmann::ordered_json;

Json Vector(Vec3 v)
{
    return Json::array({v.x, v.y, v.z});
}

// "@Root/Child/Node": the node's object, from the object that named the model.
std::string PathOf(const Model& m, int node)
{
    // Built from the node upwards until a negative parent: "/Hips", then "/Root/Hips", returned as
    // "@Root/Hips". `node` must be a valid index, so that there is a leading slash to cut.
    std::string path;
    for (int n = node; n >= 0; n = m.nodes[static_cast<std::size_t>(n)].parent)
        path = "/" + m.nodes[static_cast<std::size_t>(n)].name + path;
    return "@" + path.substr(1);
}

void Mark(const Model& m, int index, std::vector<bool>& made)
{
    made[static_cast<std::size_t>(index)] = true;
    for (int c : m.nodes[static_cast<std::size_t>(index)].children) Mark(m, c, made);
}

Json Node(const Model& m, int index, const std::vector<bool>& made)
{
    const ModelNode& n = m.nodes[static_cast<std::size_t>(index)];
    Json o = Json::object();
    o["name"] = n.name;
    Json t = Json::object();
    if (n.translation != Vec3()) t["position"] = Vector(n.translation);
    // With x, y and z all zero the quaternion turns nothing, whichever sign w has, so the key is
    // left out like the other defaults.
    if (!(n.rotation.x == 0 && n.rotation.y == 0 && n.rotation.z == 0))
        t["rotation"] = Vector(n.rotation.eulerAngles());
    if (n.scale != Vec3(1, 1, 1)) t["scale"] = Vector(n.scale);
    if (!t.empty()) o["transform"] = std::move(t);
    // A node without a mesh gets no components, even if it has a skin.
    if (n.mesh >= 0) {
        Json fields = Json::object();
        fields["model"] = m.name;
        fields["mesh"] = n.mesh;
        if (n.skin >= 0) {
            fields["skin"] = n.skin;
            // Stays parallel to the skin's joints: a missing one becomes null so that later bones
            // keep their positions.
            Json bones = Json::array();
            // A joint outside the scene's tree has no object to point at.
            for (int j : m.skins[static_cast<std::size_t>(n.skin)].joints)
                bones.push_back(made[static_cast<std::size_t>(j)] ? Json(PathOf(m, j)) : Json(nullptr));
            fields["bones"] = std::move(bones);
        }
        o["components"] = Json::array({Json{{"type", n.skin >= 0 ? "SkinnedMeshRenderer" : "MeshRenderer"},
                                            {"fields", std::move(fields)}}});
    }
    if (!n.children.empty()) {
        Json children = Json::array();
        for (int c : n.children) children.push_back(Node(m, c, made));
        o["children"] = std::move(children);
    }
    return o;
}

std::string Dump(const Json& j)
{
    // Compact output. Invalid UTF-8 in a name is replaced with U+FFFD, where the library's default
    // would throw.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string ModelTreeJson(const Model& model)
{
    std::vector<bool> made(model.nodes.size(), false);
    for (int r : model.roots) Mark(model, r, made);
    Json children = Json::array();
    for (int r : model.roots) children.push_back(Node(model, r, made));
    // Indexed like model.nodes: if node 2 of three is under no root, the list ends in null instead
    // of getting shorter.
    Json nodes = Json::array();
    for (std::size_t i = 0; i < model.nodes.size(); ++i)
        nodes.push_back(made[i] ? Json(PathOf(model, static_cast<int>(i))) : Json(nullptr));
    Json root = Json::object();
    root["name"] = model.name;
    root["components"] = Json::array({Json{
        {"type", "ModelInstance"}, {"fields", Json{{"model", model.name}, {"nodes", std::move(nodes)}}}}});
    if (!children.empty()) root["children"] = std::move(children);
    return Dump(root);
}

std::string ModelFallbackJson(std::string_view name)
{
    // Mesh -1 sets this renderer apart from those of a real tree, which are written only for
    // indices from 0 up.
    Json box = Json::object();
    box["name"] = "Box";
    box["components"] = Json::array(
        {Json{{"type", "MeshRenderer"}, {"fields", Json{{"model", std::string(name)}, {"mesh", -1}}}}});
    Json root = Json::object();
    root["name"] = std::string(name);
    root["children"] = Json::array({std::move(box)});
    return Dump(root);
}

} // namespace patrol
