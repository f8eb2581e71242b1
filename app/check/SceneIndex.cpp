/*
 * Reads a parsed scene file as a tree and tells which components of a type it holds and which live
 * object an entry turned into. The constructor sorts entries into id, root and child tables; the
 * component queries walk the raw list instead and go down into templates as they meet them.
 * Pairing walks the tables and the loaded hierarchy side by side, so MatchLoaded has to run before
 * Loaded can return anything.
 */
#include "app/check/SceneIndex.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace check {

using engine::GameObject;

namespace {

using engine::MAX_TEMPLATE_DEPTH;

bool HasId(const Json& entry) { return entry.is_object() && entry.contains("id") && entry["id"].is_number_integer(); }

bool HasParent(const Json& entry) { return entry.contains("parent") && entry["parent"].is_number_integer(); }

const Json& Objects(const Json& file) {
    static const Json none = Json::array();
    return file.is_object() && file.contains("objects") && file["objects"].is_array() ? file["objects"] : none;
}

// Replaces whole values key by key without merging deeper: laying {"a": {"x": 1}} over {"a": {"x":
// 0, "y": 2}} leaves a without y.
void LayOver(Json& fields, const Json& overrides) {
    if (!fields.is_object() || !overrides.is_object()) return;
    for (const auto& [key, value] : overrides.items()) fields[key] = value;
}

}  // namespace

std::string TextOf(const Json& object, const std::string& key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

SceneIndex::SceneIndex(Json scene, engine::Assets& assets) : scene_(std::move(scene)), assets_(assets) {
    // The table holds pointers into scene_, so scene_ must not change after this.
    for (const Json& entry : Objects(scene_))
        if (HasId(entry)) entries_.emplace(entry["id"].get<int64_t>(), &entry);
    // A second pass, since a child may stand before its parent in the file and the parent test
    // needs the full table.
    for (const Json& entry : Objects(scene_)) {
        if (!HasId(entry)) continue;
        const int64_t id = entry["id"].get<int64_t>();
        if (entries_.at(id) != &entry) continue;  // a repeated id: the loader keeps the first
        // An entry without a parent stands in as its own, so the test below sends it to the roots
        // along with entries that name themselves or an unknown id.
        const int64_t parent = HasParent(entry) ? entry["parent"].get<int64_t>() : id;
        if (parent != id && entries_.count(parent))
            children_[parent].push_back(id);
        else
            roots_.push_back(id);
    }
}

const Json* SceneIndex::Template(const Json& entry) const {
    if (!entry.contains("prefab") || !entry["prefab"].is_string()) return nullptr;
    const auto prefab = assets_.Load<engine::Prefab>(entry["prefab"].get<std::string>());
    return prefab ? &Objects(prefab->data) : nullptr;
}

const Json* SceneIndex::TemplateRoot(const Json& objects) {
    for (const Json& entry : objects)
        if (HasId(entry) && !HasParent(entry)) return &entry;
    return nullptr;
}

// The entry's own name wins, then the template root's, through nested templates up to the depth
// limit. Pairing compares this text with live names, so it has to come out as the loader's does.
std::string SceneIndex::LoadedName(const Json& entry, int depth) const {
    const std::string name = TextOf(entry, "name");
    if (!name.empty()) return name;
    if (depth < MAX_TEMPLATE_DEPTH)
        if (const Json* objects = Template(entry))
            if (const Json* root = TemplateRoot(*objects)) return LoadedName(*root, depth + 1);
    return "GameObject";
}

// Example: a template has root 1, objects 2 and 3 under it, 4 without a parent and 5 under 2. The
// result is 3, plus what root 1 gets from a template of its own; 5 is a grandchild and doesn't
// count.
size_t SceneIndex::TemplateChildCount(const Json& entry, int depth) const {
    const Json* objects = depth < MAX_TEMPLATE_DEPTH ? Template(entry) : nullptr;
    const Json* root = objects ? TemplateRoot(*objects) : nullptr;
    if (!root) return 0;
    // The root keeps what its own template brings, then its children in the file, then the
    // template's other parentless objects, which the loader puts under the root.
    size_t count = TemplateChildCount(*root, depth + 1);
    const Json& rootId = (*root)["id"];
    for (const Json& e : *objects)
        if (HasId(e) && &e != root && (!HasParent(e) || e["parent"] == rootId)) ++count;
    return count;
}

std::vector<FileComponent> SceneIndex::ComponentsOf(std::string_view type) const {
    std::vector<FileComponent> out;
    Collect(Objects(scene_), type, nullptr, out, 0);
    return out;
}

std::optional<FileComponent> SceneIndex::FirstComponentOf(std::string_view type) const {
    auto all = ComponentsOf(type);
    if (all.empty()) return std::nullopt;
    return std::move(all.front());
}

// A null root means that objects is the scene's own list; otherwise it is a template's, and root
// carries what the instance hands down. A template's components are appended before those written
// on the instance.
void SceneIndex::Collect(const Json& objects, std::string_view type, const Placement* root,
                         std::vector<FileComponent>& out, int depth) const {
    const Json* rootEntry = root ? TemplateRoot(objects) : nullptr;
    for (const Json& entry : objects) {
        if (!HasId(entry)) continue;
        const bool isRoot = &entry == rootEntry;
        Placement here;
        // Ids inside a template are local to it and could equal a scene id, so its root takes the
        // instance's id and its other objects get -1.
        here.id = root ? (isRoot ? root->id : -1) : entry["id"].get<int64_t>();
        here.name = isRoot && !root->name.empty() ? root->name : LoadedName(entry);
        if (isRoot) here.overrides = root->overrides;
        if (const Json* nested = depth < MAX_TEMPLATE_DEPTH ? Template(entry) : nullptr) {
            // The loader applies the instance's own overrides first, then those from outside.
            Placement inner = here;
            // With scene entry S instancing template A, whose root instances B, B's components get
            // the overrides of A's root and then those of S, so S wins where both set a field.
            inner.overrides.clear();
            if (entry.contains("overrides")) inner.overrides.push_back(&entry["overrides"]);
            inner.overrides.insert(inner.overrides.end(), here.overrides.begin(), here.overrides.end());
            Collect(*nested, type, &inner, out, depth + 1);
            here.overrides.clear();  // they reached the template's components only
        }
        if (!entry.contains("components") || !entry["components"].is_array()) continue;
        // Marks where this entry's own components begin; the recursion above may already have
        // added some, and back() must not reach one of those.
        const size_t first = out.size();
        for (const Json& c : entry["components"])
            if (TextOf(c, "type") == type)
                out.push_back({here.id, here.name, c.value("fields", Json::object())});
        // Overrides go to the last component of their type on the root.
        if (out.size() > first)
            for (const Json* o : here.overrides)
                if (o->is_object() && o->contains(std::string(type)))
                    LayOver(out.back().fields, (*o)[std::string(type)]);
    }
}

void SceneIndex::MatchLoaded(const engine::Scene& scene, const engine::Scene& persistent) {
    loaded_.clear();
    std::vector<GameObject*> roots;
    for (engine::Transform* t : scene.roots()) roots.push_back(&t->gameObject());
    for (engine::Transform* t : persistent.roots()) roots.push_back(&t->gameObject());
    MatchSiblings(roots_, roots);
}

void SceneIndex::MatchSiblings(const std::vector<int64_t>& fileIds, const std::vector<GameObject*>& loaded) {
    // The k-th file object of a name is the k-th loaded object of that name; objects made while
    // the scene loads come after the file's.
    std::unordered_map<std::string, size_t> next;
    // Each name has its own cursor: file names A, B, A against loaded A, A, B pair with indices 0,
    // 2, 1. A name that runs out leaves that entry and everything below it unpaired.
    for (const int64_t id : fileIds) {
        const std::string name = LoadedName(*entries_.at(id));
        size_t& i = next[name];
        while (i < loaded.size() && loaded[i]->name() != name) ++i;
        if (i == loaded.size()) continue;
        GameObject* go = loaded[i++];
        loaded_[id] = go;
        MatchChildren(id, *go);
    }
}

void SceneIndex::MatchChildren(int64_t id, GameObject& loaded) {
    const auto kids = children_.find(id);
    if (kids == children_.end()) return;
    const auto& all = loaded.transform().children();
    // The children a template brought lead the live list and are left out: with 2 of them and 5
    // live children, indices 2 to 4 are candidates. The min keeps the start in range when fewer
    // are there.
    const size_t skip = std::min(TemplateChildCount(*entries_.at(id)), all.size());
    std::vector<GameObject*> candidates;
    for (size_t i = skip; i < all.size(); ++i) candidates.push_back(&all[i]->gameObject());
    MatchSiblings(kids->second, candidates);
}

GameObject* SceneIndex::Loaded(int64_t id) const {
    const auto it = loaded_.find(id);
    return it == loaded_.end() ? nullptr : it->second.Get();
}

}  // namespace check
