/*
 * Turns parsed scene and prefab JSON into a tree of object blueprints, checking its layout, key
 * names, component types and field names on the way. ReadObject is the centre: it first lays a
 * base (an empty object, a prefab or a model), then applies the object's own keys over it, and it
 * recurses through children and nested prefabs. Field values are not converted but kept as
 * pointers into the JSON, so the documents and file names are stored in lists owned by the caller.
 * Reading stops at the first fault, with error set and false returned.
 */
#include "platform/scene/blueprint_reader.h"

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"
#include "platform/model/model.h"
#include "platform/model/model_library.h"
#include "platform/scene/blueprint_resolver.h"
#include "platform/scene/content.h"
#include "platform/scene/content_json.h"
#include "platform/scene/json_document.h"
#include "platform/scene/model_tree.h"
#include "platform/scene/object_blueprint.h"
#include "platform/scene/object_path.h"
#include "platform/scene/prefab_library.h"

#include <algorithm>

namespace patrol {

using Json = JsonNode;

// Passed down by const reference. Each prefab or model gets a context of its own, so the caller's
// file, path root and prefab chain are unchanged when the nested read returns.
struct BlueprintReader::Context {
    const std::string* file = nullptr;     // the file being read
    const ObjectBlueprint* root = nullptr; // where '@' paths of this file start; null: the scene's roots
    std::vector<std::string_view> prefabs; // prefabs being expanded, outermost first

    // A value written in this file.
    FieldBlueprint Field(const FieldInfo* info, const Json* value) const
    {
        // The value and file are pointers, not copies: the JSON document and the string in files_
        // must outlive the blueprint.
        FieldBlueprint f;
        f.info = info;
        f.value = value;
        f.context = root;
        f.file = file;
        return f;
    }
};

namespace {

// A field read into `c`. The keys of one JSON object are unique, so the
// fields of a component read from one object go in as they come; only a
// component that has fields already (a prefab's, under an instance's
// transform or overrides) has values to replace.
void Put(ComponentBlueprint& c, bool fresh, FieldBlueprint&& f)
{
    if (fresh)
        c.fields.push_back(std::move(f));
    else
        c.Set(f);
}

// The result is false in every case, so a caller can report a fault and leave in one statement.
bool Fail(std::string& error, const ObjectBlueprint& o, const std::string& file, const std::string& text)
{
    error = o.Where(file) + ": " + text;
    return false;
}

} // namespace

BlueprintReader::BlueprintReader(PrefabLibrary& prefabs, std::deque<std::string>& files,
                                 std::vector<std::shared_ptr<const JsonDocument>>& docs)
    : prefabs_(prefabs), files_(files), docs_(docs)
{
    // Looked up once here, so that ReadTransform can map the JSON keys position, rotation and
    // scale to the registered local fields without a search for each object.
    transform_ = &TypeRegistry::Get().Of<Transform>();
    position_ = transform_->FindField("localPosition");
    rotation_ = transform_->FindField("localEulerAngles");
    scale_ = transform_->FindField("localScale");
}

bool BlueprintReader::ReadScene(const JsonNode& doc, const std::string& file,
                                std::vector<std::unique_ptr<ObjectBlueprint>>& roots, std::string& error)
{
    // A deque keeps references to its elements valid when more are added at the end, so the
    // context can point at this name while nested prefabs and models add theirs.
    files_.push_back(file);
    const Context ctx{&files_.back(), nullptr, {}};
    if (!doc.is_object()) {
        error = file + ": a scene is a JSON object {\"name\": ..., \"objects\": [...]}";
        return false;
    }
    const Json* objects = nullptr;
    for (const auto& [key, v] : doc.members()) {
        if (key == "objects") {
            objects = &v;
        } else if (key == "name") {
            if (!v.is_string()) return error = file + ": \"name\" is a string", false;
        } else {
            error = file + ": unknown key \"" + std::string(key) + "\" (a scene takes name and objects)";
            return false;
        }
    }
    // A scene without "objects" is valid and simply has no roots.
    if (objects == nullptr) return true;
    if (!objects->is_array()) return error = file + ": \"objects\" is an array of objects", false;
    roots.reserve(objects->size());
    for (const Json& item : *objects) {
        // Held by unique_ptr so that pointers to an object, such as a child's parent or a field's
        // context, survive the vector growing or the object moving into it.
        auto o = std::make_unique<ObjectBlueprint>();
        // The roots read before a fault stay in the list, so the list is complete only when the
        // result is true.
        if (!ReadObject(item, *o, ctx, error)) return false;
        roots.push_back(std::move(o));
    }
    return true;
}

bool BlueprintReader::ReadPrefab(std::string_view name, std::unique_ptr<ObjectBlueprint>& root,
                                 std::string& error)
{
    root = std::make_unique<ObjectBlueprint>();
    root->name = std::string(name);
    // The empty context has no file, which makes ReadPrefabInto report a failed lookup without a
    // place in an outer file. Its prefab chain is empty too, so the check for self-containment,
    // which does use the file, cannot match.
    return ReadPrefabInto(name, *root, Context{}, error);
}

// Resets the object to its defaults but leaves parent and fromModel alone, as ReadChildren sets
// the parent before the object is read. The components argument only reserves room.
void BlueprintReader::StartObject(ObjectBlueprint& o, const std::string* file, std::size_t components) const
{
    o.name = "GameObject";
    o.tag = "Untagged";
    o.active = true;
    o.file = file;
    o.children.clear();
    o.components.clear();
    o.components.reserve(1 + components);
    // The Transform is component 0 from the start; ReadTransform and ReadComponents rely on that
    // position.
    o.components.push_back(ComponentBlueprint{transform_, {}, nullptr});
}

bool BlueprintReader::ReadPrefabInto(std::string_view name, ObjectBlueprint& o, const Context& ctx,
                                     std::string& error)
{
    const auto quoted = [&] { return "prefab \"" + std::string(name) + "\""; };
    // The chain holds only the prefabs now being expanded. A inside B inside A is refused, while
    // the same prefab used twice side by side is fine, as each expansion extends its own copy of
    // the chain.
    if (std::find(ctx.prefabs.begin(), ctx.prefabs.end(), name) != ctx.prefabs.end())
        return Fail(error, o, *ctx.file, quoted() + " contains itself");
    std::string why;
    const PrefabLibrary::Entry* entry = prefabs_.Find(name, why);
    if (entry == nullptr) {
        if (ctx.file == nullptr) return error = why, false;
        return Fail(error, o, *ctx.file, quoted() + " (" + why + ")");
    }
    // Keeps the document alive for the field values that will point into it.
    docs_.push_back(entry->doc);
    files_.push_back(entry->file);
    // The '@' paths written in the prefab start at this instance's object, so several instances in
    // one scene each refer to their own parts.
    Context inner{&files_.back(), &o, ctx.prefabs};
    inner.prefabs.push_back(name);
    return ReadObject(entry->doc->root(), o, inner, error);
}

bool BlueprintReader::ReadModelInto(std::string_view name, ObjectBlueprint& o, const Context& ctx,
                                    std::string& error)
{
    // A model that cannot be read is no fault of the layout: the object gets
    // a stand-in box, whose renderer says why once it is switched on.
    std::string why;
    const Model* model = ModelLibrary::Get().Find(name, why);
    auto doc = std::make_shared<JsonDocument>();
    // The model's nodes are written out as JSON and read like any other object, under a depth
    // limit of their own. Going past it is logged and leads to the same fallback as a model that
    // was not found.
    if (model != nullptr && !ContentJson::ParseDocument(ModelTreeJson(*model), *doc, why, kMaxModelDepth)) {
        Log::Write(o.Where(*ctx.file) + ": " + model->file + ": its nodes nest too deep; drawn as a box");
        model = nullptr;
        doc = std::make_shared<JsonDocument>();
    }
    // Reached for either failure above. Only if the fallback text itself cannot be parsed does the
    // model make the whole read fail.
    if (model == nullptr) {
        if (!ContentJson::ParseDocument(ModelFallbackJson(name), *doc, why))
            return Fail(error, o, *ctx.file, why);
    }
    docs_.push_back(doc);
    // Without a model, the path where its file belongs is used, so later messages still point to
    // it.
    files_.push_back(model != nullptr ? model->file : Content::ModelPath(name));
    const Context inner{&files_.back(), &o, ctx.prefabs};
    if (!ReadObject(doc->root(), o, inner, error)) return false;
    // Must come before the instance's own children are read, so that only nodes from the model
    // carry the mark by which ReadChildren finds them.
    MarkFromModel(o);
    return true;
}

// Marks everything below o but not o itself, which belongs to the file that placed the model.
void BlueprintReader::MarkFromModel(ObjectBlueprint& o)
{
    for (auto& child : o.children) {
        child->fromModel = true;
        MarkFromModel(*child);
    }
}

// Lays the base first and then applies this object's keys, so what is written here wins over the
// prefab or model. With merge, o is an existing model node: it keeps its components, children and
// any values the JSON does not mention.
bool BlueprintReader::ReadObject(const JsonNode& j, ObjectBlueprint& o, const Context& ctx,
                                 std::string& error, bool merge)
{
    const std::string& file = *ctx.file;
    if (!j.is_object()) {
        // Fills in the object first, so that the message is built from its defaults and not from
        // an empty blueprint.
        StartObject(o, ctx.file);
        return Fail(error, o, file,
                    "an object is a JSON object {\"name\": ..., ...}, got " + std::string(j.type_name()));
    }
    const Json *name = nullptr, *tag = nullptr, *active = nullptr, *transform = nullptr,
               *components = nullptr, *children = nullptr, *prefab = nullptr, *overrides = nullptr,
               *model = nullptr;
    std::string_view unknown;
    // Keys are only collected here and applied below in a fixed order, so their order in the file
    // does not matter. The first unknown key is remembered and reported once the object has its
    // final name.
    for (const auto& [key, v] : j.members()) {
        if (key == "name")
            name = &v;
        else if (key == "tag")
            tag = &v;
        else if (key == "active")
            active = &v;
        else if (key == "transform")
            transform = &v;
        else if (key == "components")
            components = &v;
        else if (key == "children")
            children = &v;
        else if (key == "prefab")
            prefab = &v;
        else if (key == "overrides")
            overrides = &v;
        else if (key == "model")
            model = &v;
        else if (unknown.empty())
            unknown = key;
    }
    if (name != nullptr && !name->is_string()) {
        StartObject(o, ctx.file);
        return Fail(error, o, file, "\"name\" is a string, got " + std::string(name->type_name()));
    }
    if (prefab != nullptr) {
        if (!prefab->is_string()) return Fail(error, o, file, "\"prefab\" is the name of a prefab");
        // Named for messages until the prefab's own name and the instance's arrive.
        o.name = name != nullptr ? name->str() : prefab->str();
        // This limit is for prefabs only; a model instance may add components and children to what
        // the model brings.
        if (components != nullptr || children != nullptr)
            return Fail(error, o, file,
                        "a prefab instance takes no \"components\" or \"children\" (use \"overrides\")");
        if (model != nullptr)
            return Fail(error, o, file, "an object takes a \"prefab\" or a \"model\", not both");
        if (!ReadPrefabInto(prefab->str(), o, ctx, error)) return false;
    } else if (model != nullptr) {
        if (!model->is_string()) return Fail(error, o, file, "\"model\" is the name of a model");
        o.name = name != nullptr ? name->str() : model->str();
        if (!ReadModelInto(model->str(), o, ctx, error)) return false;
    } else {
        // A merged node skips the reset, which would wipe out what the model gave it.
        if (!merge) StartObject(o, ctx.file, components != nullptr ? components->size() : 0);
        if (overrides != nullptr)
            return Fail(error, o, file, "\"overrides\" belongs to a prefab or model instance");
    }
    // Set again because the nested read replaced the provisional name with the prefab's or model's
    // own. Without a name here, that one stays.
    if (name != nullptr) o.name = name->str();
    if (!unknown.empty())
        return Fail(
            error, o, file,
            "unknown key \"" + std::string(unknown) +
                "\" (an object takes name, tag, active, transform, components, children, prefab, model, "
                "overrides)");
    // A missing tag or active key leaves the value from the base: the default for a plain object,
    // the prefab's for an instance.
    if (tag != nullptr) {
        if (!tag->is_string()) return Fail(error, o, file, "\"tag\" is a string");
        o.tag = tag->str();
    }
    if (active != nullptr) {
        if (!active->is_boolean()) return Fail(error, o, file, "\"active\" is true or false");
        o.active = active->boolean();
    }
    if (transform != nullptr && !ReadTransform(*transform, o, ctx, error)) return false;
    if (components != nullptr && !ReadComponents(*components, o, ctx, error)) return false;
    if (children != nullptr && !ReadChildren(*children, o, ctx, error)) return false;
    // Last, so that overrides on a model instance can also reach the components and children added
    // just above.
    if (overrides != nullptr && !ReadOverrides(*overrides, o, ctx, error)) return false;
    return true;
}

bool BlueprintReader::ReadTransform(const JsonNode& j, ObjectBlueprint& o, const Context& ctx,
                                    std::string& error)
{
    const std::string& file = *ctx.file;
    if (!j.is_object())
        return Fail(error, o, file, "\"transform\" is an object {\"position\", \"rotation\", \"scale\"}");
    ComponentBlueprint& c = o.components[0];
    // Taken before any field is added. A plain object starts with none; a prefab that set
    // position, rotation and scale has three, and an instance giving only position then replaces
    // that one and keeps the other two.
    const bool fresh = c.fields.empty();
    c.fields.reserve(c.fields.size() + j.size());
    for (const auto& [key, v] : j.members()) {
        const FieldInfo* field = key == "position"   ? position_
                                 : key == "rotation" ? rotation_
                                 : key == "scale"    ? scale_
                                                     : nullptr;
        if (field == nullptr)
            return Fail(error, o, file,
                        "unknown key \"" + std::string(key) +
                            "\" in \"transform\" (position, rotation, scale)");
        Put(c, fresh, ctx.Field(field, &v));
    }
    return true;
}

// Serves both new components and overrides. It checks that each field exists and can be set, but
// not that the value suits it; the value is stored as it stands in the JSON.
bool BlueprintReader::ReadFields(const JsonNode& fields, ComponentBlueprint& c, const ObjectBlueprint& o,
                                 const Context& ctx, std::string& error)
{
    const std::string& file = *ctx.file;
    if (!fields.is_object())
        return Fail(error, o, file, "the fields of " + c.type->name + " are an object {\"field\": value}");
    const bool fresh = c.fields.empty();
    c.fields.reserve(c.fields.size() + fields.size());
    for (const auto& [key, v] : fields.members()) {
        const FieldInfo* info = c.type->FindField(key);
        if (info == nullptr)
            return Fail(error, o, file, "unknown field \"" + std::string(key) + "\" on " + c.type->name);
        if (info->readOnly || !info->set)
            return Fail(error, o, file,
                        "field \"" + std::string(key) + "\" on " + c.type->name +
                            " is run-time state, not settable");
        Put(c, fresh, ctx.Field(info, &v));
    }
    return true;
}

bool BlueprintReader::ReadComponents(const JsonNode& j, ObjectBlueprint& o, const Context& ctx,
                                     std::string& error)
{
    const std::string& file = *ctx.file;
    if (!j.is_array()) return Fail(error, o, file, "\"components\" is an array of {\"type\", \"fields\"}");
    o.components.reserve(o.components.size() + j.size());
    for (const Json& item : j) {
        if (!item.is_object()) return Fail(error, o, file, "a component is an object {\"type\", \"fields\"}");
        const Json* type = nullptr;
        const Json* fields = nullptr;
        for (const auto& [key, v] : item.members()) {
            if (key == "type")
                type = &v;
            else if (key == "fields")
                fields = &v;
            else
                return Fail(error, o, file,
                            "unknown key \"" + std::string(key) + "\" in a component (type, fields)");
        }
        // Checked after the whole item has been scanned, so "fields" may stand before "type" even
        // though the fields cannot be read until the type is known.
        if (type == nullptr || !type->is_string())
            return Fail(error, o, file, "a component needs a \"type\" name");
        const std::string_view typeName = type->str();
        const TypeInfo* info = TypeRegistry::Get().Find(typeName);
        if (info == nullptr)
            return Fail(error, o, file, "unknown component type \"" + std::string(typeName) + "\"");
        // Keeps the Transform unique, at index 0.
        if (info == o.components[0].type)
            return Fail(error, o, file, "the Transform is given by \"transform\", not as a component");
        if (!info->isComponent || info->create == nullptr)
            return Fail(error, o, file, "\"" + std::string(typeName) + "\" cannot be added as a component");
        // The reference from back() stays valid during ReadFields, which adds fields to this
        // component but no components to the object.
        o.components.push_back(ComponentBlueprint{info, {}, nullptr});
        if (fields != nullptr && !ReadFields(*fields, o.components.back(), o, ctx, error)) return false;
    }
    return true;
}

// Finds the model node that a child item means to change. Null is no fault: it tells ReadChildren
// to make a new child, which then reports any fault in the item. An item with "prefab" or "model"
// brings its own content, so it is new even when its name matches a node.
ObjectBlueprint* BlueprintReader::ModelNodeNamed(ObjectBlueprint& o, const JsonNode& item)
{
    if (!item.is_object()) return nullptr;
    const Json* name = nullptr;
    for (const auto& [key, v] : item.members()) {
        if (key == "prefab" || key == "model") return nullptr;
        if (key == "name") name = &v;
    }
    if (name == nullptr || !name->is_string()) return nullptr;
    // Looks at direct children only and takes the first with the name. Children added by the file
    // are not marked, so two new items sharing a name become two objects.
    for (auto& child : o.children)
        if (child->fromModel && child->name == name->str()) return child.get();
    return nullptr;
}

bool BlueprintReader::ReadChildren(const JsonNode& j, ObjectBlueprint& o, const Context& ctx,
                                   std::string& error)
{
    if (!j.is_array()) return Fail(error, o, *ctx.file, "\"children\" is an array of objects");
    o.children.reserve(o.children.size() + j.size());
    for (const Json& item : j) {
        if (ObjectBlueprint* node = ModelNodeNamed(o, item)) {
            // Read with the context of the file that places the model, so '@' paths in the item
            // start at that file's root and not at the model's.
            if (!ReadObject(item, *node, ctx, error, true)) return false;
            continue;
        }
        auto child = std::make_unique<ObjectBlueprint>();
        child->parent = &o;
        if (!ReadObject(item, *child, ctx, error)) return false;
        // Added only once it has been read in full; after a fault the child is dropped with its
        // unique_ptr.
        o.children.push_back(std::move(child));
    }
    return true;
}

bool BlueprintReader::ReadOverrides(const JsonNode& j, ObjectBlueprint& o, const Context& ctx,
                                    std::string& error)
{
    const std::string& file = *ctx.file;
    if (!j.is_object())
        return Fail(error, o, file, "\"overrides\" is an object {\"Path#Type\": {\"field\": value}}");
    for (const auto& [key, fields] : j.members()) {
        const std::string quoted = "override \"" + std::string(key) + "\"";
        ReferenceParts parts;
        std::string why;
        // The leading "@" gives the key the form of a reference, so "Lamp#Light" is split as
        // "@Lamp#Light" by the same parser that references use.
        const std::string ref = "@" + std::string(key); // parts point into it
        if (!SplitReference(ref, parts, why)) return Fail(error, o, file, quoted + ": " + why);
        if (parts.component == nullptr)
            return Fail(error, o, file, quoted + " names no component (\"Path#Type\")");
        // The path starts at the instance itself, so an override cannot name objects by a path
        // from the scene's roots.
        ObjectBlueprint* target = BlueprintResolver::Descend(o, parts.steps);
        if (target == nullptr)
            return Fail(error, o, file, quoted + ": no object \"" + std::string(parts.path) + "\"");
        const int index = BlueprintResolver::ComponentOf(*target, *parts.component);
        // Reported on the object that was found, since the path was right and only the component
        // is absent.
        if (index < 0) return Fail(error, *target, file, quoted + ": no " + parts.component->name + " here");
        // The component may already have fields from the prefab or model, in which case ReadFields
        // replaces those named here and keeps the rest. The values belong to the outer file, so
        // their '@' paths start at its root.
        if (!ReadFields(fields, target->components[static_cast<std::size_t>(index)], *target, ctx, error))
            return false;
    }
    return true;
}

} // namespace patrol
