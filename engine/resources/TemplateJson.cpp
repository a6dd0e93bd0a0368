/*
 * Converts a tree of objects to a JSON document and back. Both directions walk the tree depth
 * first and share an ObjectPathHost, through which handles between objects are turned into paths
 * and paths into handles. Reading fills an object's header, transform and components before its
 * children, and binds the handles only once the whole tree stands, as a path may name an object
 * that comes later in the document. Errors of shape stop the reading and discard the tree, while a
 * field of the wrong type is only logged.
 */
#include "engine/resources/TemplateJson.h"

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/RefJson.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// The "name" of an object entry, or empty when it has none (ReadHeader reports a bad one).
std::string NameOf(const Json& json) {
    // Read asks for a child's name before that child has been checked, so anything other than an
    // object must be tolerated here.
    if (!json.is_object()) {
        return {};
    }
    const auto name = json.find("name");
    return name != json.end() && name->is_string() ? name->get<std::string>() : std::string();
}

Json WriteObject(const GameObject& object, JsonWriteContext& context) {
    Json out = Json::object();
    out["name"] = object.name();
    out["tag"] = object.tag();
    out["layer"] = object.layer();
    out["active"] = object.activeSelf();
    const ComponentType& transformType = object.transform()->type();
    // Indexing with "transform" adds the key, and the type's writer fills the value in place.
    transformType.writeJson(*object.transform(), out["transform"], context);
    Json components = Json::array();
    for (const auto& component : object.components()) {
        // The transform is among the components too, but already has a key of its own; written
        // twice, it would also be read twice.
        if (component.get() == object.transform()) {
            continue;
        }
        Json entry = Json::object();
        entry["type"] = component->type().name;
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
            entry["enabled"] = behaviour->enabled();
        }
        // A type without a writer still gets an entry, so the component itself is recreated on
        // reading, only without "fields".
        if (component->type().writeJson != nullptr) {
            component->type().writeJson(*component, entry["fields"], context);
        }
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < object.transform()->childCount(); ++i) {
        children.push_back(WriteObject(*object.transform()->GetChild(i)->gameObject(), context));
    }
    out["children"] = std::move(children);
    return out;
}

// Reads one object of a document; `where` names it in messages.
class TemplateReader {
public:
    // Only the address of the host is kept, so the host must outlive the reader.
    explicit TemplateReader(ObjectPathHost& host) { context_.host = &host; }

    // Fills an object that already exists, which may be empty or a fresh copy of another template.
    // Keys that are absent leave the object as it is, and that is how a copy keeps what its entry
    // does not override. Calls itself for the children, extending where by their names, so a
    // message reads like "Level1/Door: ...".
    Status Read(const Json& json, GameObject& object, const std::string& where) {
        if (!json.is_object()) {
            return Status::Error(where + ": an object must be a JSON object");
        }
        if (Status status = ReadHeader(json, object, where); !status.ok()) {
            return status;
        }
        if (const auto transform = json.find("transform"); transform != json.end()) {
            ReadFields(*object.transform(), *transform, where + "/transform");
        }
        if (const auto components = json.find("components"); components != json.end()) {
            if (Status status = ReadComponents(*components, object, where); !status.ok()) {
                return status;
            }
        }
        if (const auto children = json.find("children"); children != json.end()) {
            if (!children->is_array()) {
                return Status::Error(where + ": \"children\" must be an array");
            }
            for (const Json& child : *children) {
                const std::string name = NameOf(child);
                GameObject* created = nullptr;
                // The child must be created, or copied, before its entry is read, since the
                // entry's keys are applied on top of it.
                if (Status status = CreateChild(child, object, where + "/" + name, created);
                    !status.ok()) {
                    return status;
                }
                if (Status status = Read(child, *created, where + "/" + name); !status.ok()) {
                    return status;
                }
            }
        }
        return Status::Ok();
    }

private:
    // A new child of `parent`: a copy of the template named by "prefab" when the entry has
    // one, else an empty object.
    static Status CreateChild(const Json& json, GameObject& parent, const std::string& where,
                              GameObject*& created) {
        // An entry that is not an object passes as one without "prefab"; the Read that follows
        // rejects it.
        const auto prefab = json.is_object() ? json.find("prefab") : json.end();
        if (prefab == json.end()) {
            created = GameObject::Create(NameOf(json), parent.transform());
            return Status::Ok();
        }
        if (!prefab->is_string()) {
            return Status::Error(where + ": \"prefab\" must be a template path");
        }
        // This may read another file, and so run a second reader with its own host, before it
        // returns. A template that is still being built counts as missing here, so a cycle of
        // prefabs ends in the error below.
        const GameObject* source = Resources::Load(prefab->get<std::string>());
        if (source == nullptr) {
            return Status::Error(where + ": no template '" + prefab->get<std::string>() + "'");
        }
        // The loaded template is shared through the cache, so a clone is attached and the
        // overrides never reach the original.
        created = parent.transform()->AdoptChild(CloneTree(*source));
        return Status::Ok();
    }

    static Status ReadHeader(const Json& json, GameObject& object, const std::string& where) {
        const auto name = json.find("name");
        const auto tag = json.find("tag");
        const auto layer = json.find("layer");
        const auto active = json.find("active");
        // The four values are checked together before the first one is applied, so a bad header
        // changes nothing. The range test keeps "layer" from being cut to fit an int: 3000000000
        // is an integer in JSON but is refused.
        if ((name != json.end() && !name->is_string()) ||
            (tag != json.end() && !tag->is_string()) ||
            (layer != json.end() &&
             !(layer->is_number_integer() && std::in_range<int>(layer->get<std::int64_t>()))) ||
            (active != json.end() && !active->is_boolean())) {
            return Status::Error(where +
                                 ": \"name\" and \"tag\" must be strings, \"layer\" an integer "
                                 "and \"active\" a boolean");
        }
        if (name != json.end()) {
            object.SetName(name->get<std::string>());
        }
        if (tag != json.end()) {
            object.SetTag(tag->get<std::string>());
        }
        if (layer != json.end()) {
            object.SetLayer(layer->get<int>());
        }
        if (active != json.end()) {
            object.SetActive(active->get<bool>());
        }
        return Status::Ok();
    }

    Status ReadComponents(const Json& components, GameObject& object, const std::string& where) {
        if (!components.is_array()) {
            return Status::Error(where + ": \"components\" must be an array");
        }
        // How many components of each type the entries have filled so far.
        std::map<const ComponentType*, std::size_t> filled;
        for (const Json& entry : components) {
            const auto typeName = entry.is_object() ? entry.find("type") : entry.end();
            if (!entry.is_object() || typeName == entry.end() || !typeName->is_string()) {
                return Status::Error(where + ": each component needs a \"type\" string");
            }
            const std::string name = typeName->get<std::string>();
            // Types are found by their registered name; one that cannot be created is reported
            // like an unknown one, even if the object already has such a component.
            const ComponentType* type = ComponentRegistry::Find(name);
            if (type == nullptr || type->create == nullptr) {
                return Status::Error(where + ": unknown component type '" + name + "'");
            }
            Component* component = ComponentToFill(object, *type, filled);
            if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
                // "enabled" has a meaning only for behaviours; on other components, or when it is
                // not a boolean, it is passed over without a message.
                if (auto* behaviour = dynamic_cast<Behaviour*>(component);
                    behaviour != nullptr && enabled->is_boolean()) {
                    behaviour->SetEnabled(enabled->get<bool>());
                }
            }
            if (const auto fields = entry.find("fields"); fields != entry.end()) {
                ReadFields(*component, *fields, where + ":" + name);
            }
        }
        return Status::Ok();
    }

    // The k-th entry of a type fills the k-th component of that type the object already has
    // (a copied template brings its own), or adds one.
    static Component* ComponentToFill(GameObject& object, const ComponentType& type,
                                      std::map<const ComponentType*, std::size_t>& filled) {
        std::size_t& index = filled[&type];
        std::size_t seen = 0;
        for (const std::unique_ptr<Component>& existing : object.components()) {
            // The type is compared first, so seen counts only components of this type. If a copy
            // brings two of a type, the first entry matches at 0 and the second at 1, while a
            // third finds no match and adds a component.
            if (&existing->type() == &type && seen++ == index) {
                ++index;
                return existing.get();
            }
        }
        // The added component counts as filled as well; without this the next entry of the type
        // would overwrite it instead of adding another.
        ++index;
        return object.AddComponent(type);
    }

    // Hands the fields to the type's own reader, which notes mismatches in the context instead of
    // failing, so one bad field does not cost the rest of the template. A type without a reader
    // ignores its fields.
    void ReadFields(Component& component, const Json& fields, const std::string& where) {
        if (component.type().readJson == nullptr) {
            return;
        }
        // The context is shared by all the components of the document, so leftovers of the
        // previous one must go, or its mismatches would be logged again under this name.
        context_.mismatches.clear();
        context_.path.clear();
        if (!fields.is_object()) {
            log::Warning("{}: fields must be a JSON object; defaults kept", where);
            return;
        }
        component.type().readJson(component, fields, context_);
        for (const std::string& field : context_.mismatches) {
            log::Warning("{}: field '{}' has the wrong type; default kept", where, field);
        }
    }

    JsonReadContext context_;
};

}  // namespace

Json WriteTemplate(const GameObject& root) {
    // Paths are taken relative to this root, so the tree can be written from any object down.
    ObjectPathHost host(&root);
    JsonWriteContext context{&host};
    return WriteObject(root, context);
}

Status ReadTemplate(const Json& document, std::unique_ptr<GameObject>& out) {
    if (!document.is_object()) {
        return Status::Error("a template must be a JSON object");
    }
    const std::string name = NameOf(document);
    // The tree is owned here until it is complete; on an error it is destroyed and out keeps its
    // former value.
    std::unique_ptr<GameObject> root = GameObject::CreateDetached(name);
    ObjectPathHost host(root.get());
    if (Status status = TemplateReader(host).Read(document, *root, name); !status.ok()) {
        return status;
    }
    // Runs after the whole document is read. A path that names nothing costs a warning, not the
    // template.
    for (const std::string& path : host.BindAll(*root)) {
        log::Warning("{}: reference to '{}' names no object of the template", name, path);
    }
    out = std::move(root);
    return Status::Ok();
}

}  // namespace engine
