#pragma once
// Object paths: how content, the driver and logs name an object of the loaded
// scenes. A path is a '/'-separated chain of object names from a root;
// `Name[k]` is the k-th of the siblings called Name (0-based, `Name` alone is
// `Name[0]`). Roots are those of the active scene followed by those of the
// persistent scene, so a persistent root counts after every active root of the
// same name. Active and inactive objects are found alike.
//
// References add a component to a path: "@Canvas/Panel" names the object,
// "@Canvas/Panel#Button" its first Button (or a type derived from it), and
// inside a prefab "@" alone names the prefab's root.
#include <string>
#include <string_view>
#include <vector>

namespace patrol {

class GameObject;
class Object;
struct TypeInfo;

// One step of a path: a name and which of the siblings of that name.
struct PathStep {
    std::string_view name;
    int index = 0;
};

// Splits a path into its steps; an empty path has none. False when a step is
// empty ("A//B", a leading or trailing '/'). A trailing "[digits]" is the index;
// any other bracket belongs to the name.
bool SplitPath(std::string_view path, std::vector<PathStep>& steps);

// A reference taken apart: the path after '@' and the component type after
// '#' (null when there is none, or when it is "GameObject").
struct ReferenceParts {
    std::string_view path;
    std::vector<PathStep> steps;
    const TypeInfo* component = nullptr;
};
// False with `error` set for text that is no reference, a malformed path or
// an unknown type.
bool SplitReference(std::string_view ref, ReferenceParts& out, std::string& error);

// The object at `path` from the roots of the active, then the persistent scene.
GameObject* FindByPath(std::string_view path);
// The path FindByPath maps back to `g`: `[k]` appears only where an earlier
// sibling shares the name (or where the name itself ends in "[digits]"). A
// name holding '/' cannot be told apart from a path.
std::string UniquePath(const GameObject& g);

// Resolves "@Path" or "@Path#Type". With a relativeRoot the path starts at that
// object (a prefab's root) and "@" alone is the root itself; without one it
// starts at the scene roots. Null with `error` set when nothing matches.
Object* ResolveReference(std::string_view ref, GameObject* relativeRoot, std::string& error);
// The reference text that ResolveReference (without a relative root) maps
// back to the target: "@Path" for an object, "@Path#Type" for a component
// (the first of its type on the object, as references can name no other).
std::string ReferenceText(const Object& target);

} // namespace patrol
