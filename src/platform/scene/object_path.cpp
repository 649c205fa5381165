/*
 * Converts between game objects and text paths such as "Canvas/Panel[1]", and between references
 * such as "@Path#Type" and the object or component they name. SplitPath cuts the text into steps
 * of name and index, and lookup goes down the tree one step at a time, counting siblings of the
 * same name. UniquePath writes indexes by the same count, so both directions must go through
 * siblings and roots in the same order. Steps hold views into the text they were cut from, which
 * must outlive them.
 */
#include "platform/scene/object_path.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/type_registry.h"

namespace patrol {
namespace {

// "[digits]" at the end of a step is its index; at most nine digits so the
// number fits an int.
bool SplitIndex(std::string_view step, std::string_view& name, int& index)
{
    // On false `name` and `index` are left untouched, which SplitPath relies on. The shortest
    // match is "[0]", with an empty name.
    if (step.size() < 3 || step.back() != ']') return false;
    const std::size_t open = step.rfind('[');
    // For "Door[12]" the size is 8 and `open` is 4, so there are 8 - 2 - 4 = 2 digits. "a[]" fails
    // the middle test.
    if (open == std::string_view::npos || open + 2 > step.size() - 1 || step.size() - 2 - open > 9)
        return false;
    int value = 0;
    for (std::size_t i = open + 1; i + 1 < step.size(); ++i) {
        if (step[i] < '0' || step[i] > '9') return false;
        value = value * 10 + (step[i] - '0');
    }
    name = step.substr(0, open);
    index = value;
    return true;
}

// The step.index-th child of `g` called step.name.
GameObject* ChildNamed(const GameObject& g, const PathStep& step)
{
    int seen = 0;
    for (Transform* child : g.transform()->children()) {
        GameObject* c = child->gameObject();
        // `seen` goes up only on a name match, so among children A, B, A the step A[1] is the
        // third child.
        if (c->name == step.name && seen++ == step.index) return c;
    }
    return nullptr;
}

GameObject* Descend(GameObject* g, const std::vector<PathStep>& steps, std::size_t from)
{
    // A missing step ends the walk with null; with no steps left, `g` itself is the answer.
    for (std::size_t i = from; i < steps.size() && g != nullptr; ++i) g = ChildNamed(*g, steps[i]);
    return g;
}

// The active scene's roots first, then the persistent ones, counted as one
// list of siblings.
GameObject* FindSteps(const std::vector<PathStep>& steps)
{
    if (steps.empty()) return nullptr;
    Engine& e = Engine::Current();
    int seen = 0;
    for (const Scene* scene : {&e.activeScene(), &e.persistentScene()})
        for (GameObject* g : scene->roots())
            if (g->name == steps[0].name && seen++ == steps[0].index) return Descend(g, steps, 1);
    return nullptr;
}

// True for a name that itself ends like an index. An object called "Door[2]" is written
// "Door[2][0]", which SplitIndex reads back as that name with index 0.
bool NeedsIndex(std::string_view name)
{
    std::string_view base;
    int index = 0;
    return SplitIndex(name, base, index);
}

std::string Step(const GameObject& g, int earlier)
{
    if (earlier == 0 && !NeedsIndex(g.name)) return g.name;
    return g.name + "[" + std::to_string(earlier) + "]";
}

int EarlierNamed(const std::vector<GameObject*>& list, const GameObject& g, bool stopAtG)
{
    int n = 0;
    for (const GameObject* o : list) {
        // With stopAtG false the whole list is counted, for a list of roots that comes before the
        // one holding `g`.
        if (o == &g && stopAtG) break;
        if (o->name == g.name) ++n;
    }
    return n;
}

} // namespace

bool SplitPath(std::string_view path, std::vector<PathStep>& steps)
{
    steps.clear();
    // An empty path is valid and has no steps; what it means is up to the caller.
    if (path.empty()) return true;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view step = path.substr(0, slash);
        // Refuses "/a", "a//b" and "a/". `steps` may then hold the steps read so far.
        if (step.empty()) return false;
        PathStep s{step, 0};
        // The result is ignored: without an index the step keeps its full text as name and 0 as
        // index.
        SplitIndex(step, s.name, s.index);
        steps.push_back(s);
        if (slash == std::string_view::npos) return true;
        path.remove_prefix(slash + 1);
    }
}

GameObject* FindByPath(std::string_view path)
{
    std::vector<PathStep> steps;
    return SplitPath(path, steps) ? FindSteps(steps) : nullptr;
}

std::string UniquePath(const GameObject& g)
{
    const Transform* parent = g.transform()->parent();
    if (parent != nullptr) {
        int earlier = 0;
        for (const Transform* sibling : parent->children()) {
            if (sibling == g.transform()) break;
            if (sibling->gameObject()->name == g.name) ++earlier;
        }
        return UniquePath(*parent->gameObject()) + "/" + Step(g, earlier);
    }
    Engine* e = Engine::CurrentOrNull();
    const Scene* scene = g.scene();
    int earlier = 0;
    if (e != nullptr && scene == &e->activeScene()) {
        earlier = EarlierNamed(scene->roots(), g, true);
    } else if (e != nullptr && scene == &e->persistentScene()) {
        // All namesakes among the active roots count first, as in FindSteps: with two active roots
        // called "Light", the first persistent one is "Light[2]".
        earlier = EarlierNamed(e->activeScene().roots(), g, false) + EarlierNamed(scene->roots(), g, true);
    }
    return Step(g, earlier);
}

bool SplitReference(std::string_view ref, ReferenceParts& out, std::string& error)
{
    if (ref.empty() || ref.front() != '@') {
        error = "\"" + std::string(ref) + "\" is not a reference (\"@Path\" or \"@Path#Type\")";
        return false;
    }
    out.path = ref.substr(1);
    out.component = nullptr;
    std::string_view typeName;
    // The last '#' separates the type, so an earlier one stays part of the path.
    if (const std::size_t hash = out.path.rfind('#'); hash != std::string_view::npos) {
        typeName = out.path.substr(hash + 1);
        out.path = out.path.substr(0, hash);
    }
    if (!SplitPath(out.path, out.steps)) {
        error = "\"" + std::string(out.path) + "\" is not a valid path";
        return false;
    }
    // Both "@Path" and "@Path#" mean the object itself, with `component` left null; naming
    // GameObject as the type does the same.
    if (typeName.empty()) return true;
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (type == nullptr) {
        error = "unknown type \"" + std::string(typeName) + "\"";
        return false;
    }
    if (type->type == typeid(GameObject)) return true;
    if (!type->isComponent) {
        error = "\"" + type->name + "\" is not a component type";
        return false;
    }
    out.component = type;
    return true;
}

Object* ResolveReference(std::string_view ref, GameObject* relativeRoot, std::string& error)
{
    ReferenceParts parts;
    if (!SplitReference(ref, parts, error)) return nullptr;
    GameObject* g = nullptr;
    if (relativeRoot != nullptr) {
        // Steps start below the root, whose own name is not part of the path; "@" alone gives the
        // root.
        g = Descend(relativeRoot, parts.steps, 0);
    } else if (parts.steps.empty()) {
        error = "\"@\" names a prefab's root and means nothing here";
        return nullptr;
    } else {
        g = FindSteps(parts.steps);
    }
    if (g == nullptr) {
        error = "no object \"" + std::string(parts.path) + "\"";
        return nullptr;
    }
    if (parts.component == nullptr) return g;
    if (Component* c = g->GetComponent(*parts.component)) return c;
    error = "\"" + (parts.path.empty() ? g->name : std::string(parts.path)) + "\" has no " +
            parts.component->name;
    return nullptr;
}

std::string ReferenceText(const Object& target)
{
    if (const auto* g = dynamic_cast<const GameObject*>(&target)) return "@" + UniquePath(*g);
    // The cast to a reference throws std::bad_cast if `target` is neither a GameObject nor a
    // Component.
    const auto& c = dynamic_cast<const Component&>(target);
    return "@" + UniquePath(*c.gameObject()) + "#" + c.type().name;
}

} // namespace patrol
