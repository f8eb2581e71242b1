#include "engine/core/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ParseJsonText(const std::string& text, const std::string& name, Json& out) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        size_t line = 1, column = 1;
        const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
        for (size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        Log::Error(fmt::format("{}: line {}, column {}: not valid JSON ({})", name, line, column, e.what()));
        return false;
    } catch (const Json::out_of_range& e) {
        // A number beyond a double's range (1e400) is not a parse error to the parser, and has no place.
        Log::Error(fmt::format("{}: not valid JSON ({})", name, e.what()));
        return false;
    }
}

bool ReadJsonFile(const std::filesystem::path& file, Json& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error(file.string() + ": cannot be read");
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJsonText(ss.str(), file.string(), out);
}

SceneBuilder::SceneBuilder(Engine& engine, std::string fileName) : engine_(engine), file_(std::move(fileName)) {}

void SceneBuilder::Error(const std::string& message) {
    Log::Error(place_.empty() ? file_ + ": " + message : file_ + ": " + place_ + ": " + message);
}

GameObject* SceneBuilder::ResolveObject(int64_t id) {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

Assets& SceneBuilder::assets() { return engine_.assets(); }

bool SceneBuilder::BuildScene(const Json& data) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Error("a scene file holds an object with an \"objects\" array");
        return false;
    }
    std::vector<GameObject*> roots = BuildObjects(data["objects"]);
    RunFixups();
    engine_.Place(roots);
    return true;
}

GameObject* SceneBuilder::BuildTemplate(const Json& data) {
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Error("a template file holds an object with an \"objects\" array");
        return nullptr;
    }
    std::vector<GameObject*> roots = BuildObjects(data["objects"]);
    RunFixups();
    if (roots.empty()) {
        Error("the template has no object");
        return nullptr;
    }
    for (size_t i = 1; i < roots.size(); ++i) roots[i]->transform().SetParent(&roots[0]->transform(), false);
    return roots[0];
}

std::vector<GameObject*> SceneBuilder::BuildObjects(const Json& objects) {
    std::vector<std::pair<GameObject*, const Json*>> built;
    for (const Json& entry : objects) {
        if (!entry.is_object()) {
            Error("an object entry must be a JSON object");
            continue;
        }
        if (GameObject* go = BuildOne(entry)) built.emplace_back(go, &entry);
    }
    std::vector<GameObject*> roots;
    for (auto& [go, entry] : built) {
        place_ = "object " + entry->value("id", Json(-1)).dump() + " (" + go->name() + ")";
        const Json parent = entry->value("parent", Json());
        if (parent.is_number_integer()) {
            GameObject* p = ResolveObject(parent.get<int64_t>());
            if (p && p != go) {
                go->transform().SetParent(&p->transform(), false);
                continue;
            }
            Error("no parent object with id " + parent.dump());
        }
        roots.push_back(go);
    }
    place_.clear();
    return roots;
}

GameObject* SceneBuilder::BuildOne(const Json& entry) {
    const Json id = entry.value("id", Json());
    const std::string name = entry.value("name", std::string());
    place_ = "object " + id.dump() + (name.empty() ? "" : " (" + name + ")");
    if (!id.is_number_integer()) {
        Error("every object needs an integer \"id\"");
        return nullptr;
    }
    if (ids_.count(id.get<int64_t>())) {
        Error("the id is used twice");
        return nullptr;
    }
    GameObject* go = nullptr;
    if (entry.contains("prefab")) {
        const std::string path = entry["prefab"].is_string() ? entry["prefab"].get<std::string>() : "";
        std::shared_ptr<Prefab> prefab = engine_.assets().Load<Prefab>(path);
        if (!prefab) {
            Error("the template " + path + " cannot be used");
            return nullptr;
        }
        SceneBuilder nested(engine_, path);
        go = nested.BuildTemplate(prefab->data);
        if (!go) return nullptr;
        place_ = "object " + id.dump() + (name.empty() ? "" : " (" + name + ")");
        if (entry.contains("overrides")) ApplyOverrides(entry["overrides"], *go);
    } else {
        go = engine_.scene().NewObject(name.empty() ? "GameObject" : name);
    }
    if (!name.empty()) go->SetName(name);
    if (entry.contains("tag")) {
        if (entry["tag"].is_string()) go->SetTag(entry["tag"].get<std::string>());
        else Error("\"tag\" must be a string");
    }
    if (entry.contains("layer") && entry["layer"].is_number_integer()) go->SetLayer(entry["layer"].get<int>());
    if (entry.contains("active")) {
        if (entry["active"].is_boolean()) go->activeSelf_ = entry["active"].get<bool>();
        else Error("\"active\" must be true or false");
    }
    ReadTransform(entry, *go);
    if (entry.contains("components")) ReadComponents(entry["components"], *go);
    ids_[id.get<int64_t>()] = go;
    return go;
}

void SceneBuilder::ReadTransform(const Json& entry, GameObject& go) {
    Transform& t = go.transform();
    if (entry.contains("position")) {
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
        const std::string type = entry.is_object() ? entry.value("type", std::string()) : std::string();
        const TypeInfo* info = TypeRegistry::Global().Find(type);
        if (!info || !info->create) {
            Error("unknown component type \"" + type + "\"; the component is skipped");
            continue;
        }
        Component* c = info->name == "Transform" ? &go.transform() : go.Attach(info->create());
        if (entry.contains("enabled") && entry["enabled"].is_boolean()) c->enabled_ = entry["enabled"].get<bool>();
        if (entry.contains("fields")) ReadFields(entry["fields"], *c);
    }
}

void SceneBuilder::ReadFields(const Json& fields, Component& c) {
    if (!fields.is_object()) return Error("\"fields\" must be an object");
    const TypeInfo& info = c.GetType();
    const std::string saved = place_;
    for (const auto& [key, value] : fields.items()) {
        place_ = saved + ": " + info.name + "." + key;
        if (const FieldInfo* f = info.FindField(key)) f->read(static_cast<Component*>(&c), value, *this);
        else Error("unknown field");
    }
    place_ = saved;
}

void SceneBuilder::ApplyOverrides(const Json& overrides, GameObject& root) {
    if (!overrides.is_object()) return Error("\"overrides\" must be an object");
    for (const auto& [type, fields] : overrides.items()) {
        Component* target = nullptr;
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
    fixups_.push_back([this, place = place_, fixup = std::move(fixup)] {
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
