/*
 * Turns parsed JSON entries into live objects in two passes. The first builds each object with its
 * components and records its id; the second, in FinishScene, sets parents and then runs the
 * deferred fixups, which may need ids from anywhere in the file. Entries that instance a template
 * are copied from a build kept per path, and the outer_ links between builders reveal templates
 * that contain themselves. Bad input is reported through Error with the current place, and reading
 * goes on with what is left.
 */
#include "engine/core/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/PreparedScene.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <iterator>


namespace engine {

namespace {

// A key that BuildOne or its helpers learn to read must be added here too, or each use of it is
// reported as unknown.
constexpr const char* OBJECT_KEYS[] = {"id",       "name",       "tag",     "layer",  "active",    "parent",
                                       "position", "rotation",   "scale",   "prefab", "overrides", "components"};
constexpr const char* COMPONENT_KEYS[] = {"type", "enabled", "fields"};

// Taking the array by reference lets N be deduced, so the key lists need no separate length.
// Unknown keys are only reported; the entry is still built.
template <size_t N>
void ReportUnknownKeys(const Json& entry, const char* const (&known)[N], const char* what, LoadContext& ctx) {
    for (const auto& [key, value] : entry.items())
        if (std::find(std::begin(known), std::end(known), key) == std::end(known))
            ctx.Error("unknown key \"" + key + "\" of " + what + " (ignored)");
}

}  // namespace

// resolved_ is computed from file_, not from the moved-from parameter, which relies on file_ being
// declared first. record_ is copied from the outer builder once, so a later RecordErrorsIn on that
// one does not reach this builder.
SceneBuilder::SceneBuilder(Engine& engine, Scene& target, std::string fileName, const SceneBuilder* outer)
    : engine_(engine),
      target_(target),
      file_(std::move(fileName)),
      resolved_(engine.assets().Resolve(file_).lexically_normal()),
      outer_(outer),
      record_(outer ? outer->record_ : nullptr) {}

// Defined here because KeptTemplate owns a PreparedScene, which the header only declares.
SceneBuilder::~SceneBuilder() = default;

// Puts file and place before the message, for example "level.json: object 7 (Door): Mover.speed:
// unknown field". The record gets its copy first, since the log call moves the line away.
void SceneBuilder::Error(const std::string& message) {
    const std::string place = Place();
    std::string line = place.empty() ? file_ + ": " + message : file_ + ": " + place + ": " + message;
    if (record_) record_->push_back(line);
    Log::Error(std::move(line));
}

GameObject* SceneBuilder::ResolveObject(int64_t id) {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

Assets& SceneBuilder::assets() { return engine_.assets(); }

bool SceneBuilder::BuildScene(const Json& data, std::vector<GameObject*>& roots) {
    // The order matters: the const operator[] may only be used with a key that exists.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Error("a scene file holds an object with an \"objects\" array");
        return false;
    }
    roots = BuildObjects(data["objects"]);
    return true;
}

GameObject* SceneBuilder::BuildTemplate(const Json& data) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Error("a template file holds an object with an \"objects\" array");
        return nullptr;
    }
    std::vector<GameObject*> roots = BuildObjects(data["objects"]);
    if (roots.empty()) {
        Error("the template has no object");
        return nullptr;
    }
    // A template has a single root, so further top-level objects become children of the first one
    // in the file.
    for (size_t i = 1; i < roots.size(); ++i) roots[i]->transform().SetParent(&roots[0]->transform(), false);
    return roots[0];
}

std::vector<GameObject*> SceneBuilder::BuildObjects(const Json& objects) {
    for (const Json& entry : objects) AddObject(entry);
    return FinishScene();
}

void SceneBuilder::AddObject(const Json& entry) {
    if (!entry.is_object()) return Error("an object entry must be a JSON object");
    // An entry that fails to build is not queued, so its children later find no parent with that
    // id and become roots.
    if (GameObject* go = BuildOne(entry)) added_.push_back({go, entry.value("id", Json(-1)), entry.value("parent", Json())});
}

std::vector<GameObject*> SceneBuilder::FinishScene() {
    std::vector<GameObject*> roots;
    // Parents are set only now because an entry may name a parent that comes later in the file. An
    // unknown id, or the object's own, is reported and the object stays top-level.
    for (const Added& added : added_) {
        GameObject* go = added.object;
        place_ = "object " + added.id.dump() + " (" + go->name() + ")";
        if (added.parent.is_number_integer()) {
            GameObject* p = ResolveObject(added.parent.get<int64_t>());
            if (p && p != go) {
                go->transform().SetParent(&p->transform(), false);
                continue;
            }
            Error("no parent object with id " + added.parent.dump());
        }
        roots.push_back(go);
    }
    added_.clear();
    // Cleared so that errors reported after this point are not blamed on the last object.
    place_.clear();
    RunFixups();
    return roots;
}

GameObject* SceneBuilder::BuildOne(const Json& entry) {
    const Json id = entry.value("id", Json());
    std::string name;
    place_ = "object " + id.dump();
    const bool named = CheckedString(entry, "name", name);
    if (named && !name.empty()) place_ += " (" + name + ")";
    if (!id.is_number_integer()) {
        Error("every object needs an integer \"id\"");
        return nullptr;
    }
    // The first object with an id keeps it; a later one is skipped before anything is made for it.
    if (ids_.count(id.get<int64_t>())) {
        Error("the id is used twice");
        return nullptr;
    }
    ReportUnknownKeys(entry, OBJECT_KEYS, "an object", *this);
    GameObject* go = entry.contains("prefab") ? BuildInstance(entry)
                                              : target_.NewObject(name.empty() ? "GameObject" : name);
    if (!go) return nullptr;
    // An instance without a name of its own keeps the name that came with the copy.
    if (!name.empty()) go->SetName(name);
    std::string tag;
    // CheckedString also returns true for a missing key, so contains is needed to leave the tag of
    // an instance alone when the entry gives none.
    if (CheckedString(entry, "tag", tag) && entry.contains("tag")) go->SetTag(tag);
    if (entry.contains("layer")) {
        const Json& layer = entry["layer"];
        if (layer.is_number_integer() && layer.get<int64_t>() >= 0 && layer.get<int64_t>() < 32)
            go->SetLayer(layer.get<int>());
        else Error("\"layer\" must be a whole number from 0 to 31");
    }
    if (entry.contains("active")) {
        if (entry["active"].is_boolean()) go->activeSelf_ = entry["active"].get<bool>();
        else Error("\"active\" must be true or false");
    }
    // The entry's own keys are read after BuildInstance has applied the overrides, so where both
    // set the same value the entry's key wins.
    ReadTransform(entry, *go);
    if (entry.contains("components")) ReadComponents(entry["components"], *go);
    // Registered last, so ResolveObject cannot find an object while its own fields are being read.
    // References that need it have to go through Defer.
    ids_[id.get<int64_t>()] = go;
    return go;
}

GameObject* SceneBuilder::BuildInstance(const Json& entry) {
    const Json& prefabPath = entry["prefab"];
    if (!prefabPath.is_string()) {
        Error("\"prefab\" must be the path of a template file; the object is skipped");
        return nullptr;
    }
    const std::string path = prefabPath.get<std::string>();
    // Must come before the template is built, since a template that instances itself would
    // otherwise recurse without end.
    if (const std::string problem = TemplateChainProblem(path); !problem.empty()) {
        Error(problem + "; the object is skipped");
        return nullptr;
    }
    std::shared_ptr<Prefab> prefab = engine_.assets().Load<Prefab>(path);
    if (!prefab) {
        Error("the template " + path + " cannot be used");
        return nullptr;
    }
    // Kept and put back so that errors in the overrides name this instance.
    const std::string place = place_;
    GameObject* go = CopyOfTemplate(path, *prefab);
    place_ = place;
    if (go && entry.contains("overrides")) ApplyOverrides(entry["overrides"], *go);
    return go;
}

// A failed build is kept too, with a null prepared, so each further instance repeats the lines and
// returns null without another try. The key is the path as written, so two spellings of one file
// are built separately.
GameObject* SceneBuilder::CopyOfTemplate(const std::string& path, const Prefab& prefab) {
    auto [it, first] = templates_.try_emplace(path);
    KeptTemplate& kept = it->second;
    if (first) kept.prepared = PreparedScene::PrepareTemplate(engine_, prefab.data, path, *this, kept.lines);
    else
        for (const std::string& line : kept.lines) Log::Error(line);
    // Done for the first build as well as for later copies, so the record holds the template's
    // lines once per instance.
    if (record_) record_->insert(record_->end(), kept.lines.begin(), kept.lines.end());
    return kept.prepared ? kept.prepared->CopyInto(target_).front() : nullptr;
}

std::string SceneBuilder::TemplateChainProblem(const std::string& path) const {
    const std::filesystem::path target = engine_.assets().Resolve(path).lexically_normal();
    std::string chain = path;
    bool loops = false;
    int builders = 0;
    // Walks outwards from this builder, putting each file in front of the chain. If b.json,
    // instanced by a.json from level.json, asks for a.json, the chain reads "level.json -> a.json
    // -> b.json -> a.json" and loops is set. Comparing normalized paths catches a loop even when
    // the spelling differs.
    for (const SceneBuilder* b = this; b; b = b->outer_, ++builders) {
        chain = b->file_ + " -> " + chain;
        loops = loops || b->resolved_ == target;
    }
    if (loops) return "the template " + path + " instances itself (" + chain + ")";
    if (builders > MAX_TEMPLATE_DEPTH)
        return "templates nest deeper than " + std::to_string(MAX_TEMPLATE_DEPTH) + " levels (" + chain + ")";
    return {};
}

// Returns false only when the value has the wrong type. A missing key gives true and leaves out
// unchanged, so callers that must tell the two apart check for the key themselves.
bool SceneBuilder::CheckedString(const Json& entry, const char* key, std::string& out) {
    const auto it = entry.find(key);
    if (it == entry.end()) return true;
    if (it->is_string()) {
        out = it->get<std::string>();
        return true;
    }
    Error(std::string("\"") + key + "\" must be a string, not " + it->type_name());
    return false;
}

void SceneBuilder::ReadTransform(const Json& entry, GameObject& go) {
    Transform& t = go.transform();
    if (entry.contains("position")) {
        // Reading starts from the present value, which for an instance is the one its template
        // gave.
        Vector3 p = t.localPosition();
        FieldTraits<Vector3>::Read(entry["position"], p, *this);
        t.SetLocalPosition(p);
    }
    if (entry.contains("rotation")) {
        Quaternion q = t.localRotation();
        FieldTraits<Quaternion>::Read(entry["rotation"], q, *this);
        t.SetLocalRotation(q);
    }
    if (entry.contains("scale")) {
        Vector3 s = t.localScale();
        FieldTraits<Vector3>::Read(entry["scale"], s, *this);
        t.SetLocalScale(s);
    }
}

void SceneBuilder::ReadComponents(const Json& list, GameObject& go) {
    if (!list.is_array()) return Error("\"components\" must be an array");
    for (const Json& entry : list) {
        if (!entry.is_object()) {
            Error("a component entry must be a JSON object; it is skipped");
            continue;
        }
        std::string type;
        if (!CheckedString(entry, "type", type)) continue;
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        if (!info || !info->create) {
            Error("unknown component type \"" + type + "\"; the component is skipped");
            continue;
        }
        ReportUnknownKeys(entry, COMPONENT_KEYS, "a component", *this);
        // NewObject has already attached a Transform, so an entry of that type sets up the
        // existing one. Other types are added, even on an instance; changing a template's
        // component takes "overrides".
        Component* c = info->name == "Transform" ? &go.transform() : go.Attach(info->create());
        if (entry.contains("enabled")) {
            if (entry["enabled"].is_boolean()) c->enabled_ = entry["enabled"].get<bool>();
            else Error("\"enabled\" must be true or false");
        }
        if (entry.contains("fields")) ReadFields(entry["fields"], *c);
    }
}

void SceneBuilder::ReadFields(const Json& fields, Component& c) {
    if (!fields.is_object()) return Error("\"fields\" must be an object");
    const TypeInfo& info = c.GetType();
    for (const auto& [key, value] : fields.items()) {
        // Holds pointers to the type name and the key, not copies, so it is valid only during this
        // pass and is reset after the loop.
        field_ = {&info.name, &key};
        if (const FieldInfo* f = info.FindField(key)) f->read(static_cast<Component*>(&c), value, *this);
        else Error("unknown field");
    }
    field_ = {};
}

std::string SceneBuilder::Place() const {
    if (!field_.key) return place_;
    return place_ + ": " + *field_.type + "." + *field_.key;
}

void SceneBuilder::ApplyOverrides(const Json& overrides, GameObject& root) {
    if (!overrides.is_object()) return Error("\"overrides\" must be an object");
    for (const auto& [type, fields] : overrides.items()) {
        Component* target = nullptr;
        // Only the root's own components are searched; those of its children cannot be overridden
        // this way.
        for (const auto& c : root.components_)
            if (c->GetType().name == type) target = c.get();
        if (!target) {
            Error("the template has no component " + type + " to override");
            continue;
        }
        ReadFields(fields, *target);
    }
}

void SceneBuilder::Defer(std::function<void()> fixup) {
    // The place is captured as text, because place_ and field_ will have moved on by the time the
    // fixup runs. Its errors then still name the object and field that deferred it.
    fixups_.push_back([this, place = Place(), fixup = std::move(fixup)] {
        place_ = place;
        fixup();
    });
}

void SceneBuilder::RunFixups() {
    const std::string saved = place_;
    for (size_t i = 0; i < fixups_.size(); ++i) fixups_[i]();
    fixups_.clear();
    place_ = saved;
}

}  // namespace engine
