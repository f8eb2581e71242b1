/*
 * Builds a file's objects once in a private scene, flattens them into index tables, then makes
 * copies from those tables without reading the file again. The factories run a SceneBuilder and
 * then index its result. A slot number ties the steps together: each object takes one slot,
 * followed by one for each of its components, Transform first, and every copy fills a pointer
 * table in that same numbering. Copying goes in three passes (objects, hierarchy, fields), since
 * the later passes look up slots filled by the first.
 */
#include "engine/core/PreparedScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneBuilder.h"

#include <algorithm>
#include <limits>

namespace engine {

/// Maps kept objects and components to their copies through the slots indexed once.
class PreparedScene::Copies : public CloneContext {
public:
    Copies(const PreparedScene& scene, const std::vector<Object*>& copies) : scene_(scene), copies_(copies) {}

private:
    Object* CopyOf(const Object& source) const override {
        // An id below the first wraps round to beyond the table's end.
        const uint64_t at = source.GetInstanceID() - scene_.firstId_;
        if (at >= scene_.slotById_.size()) return nullptr;
        const uint32_t slot = scene_.slotById_[at];
        // An id inside the table's range may belong to something that is not kept; nullptr makes
        // Remap leave such a reference pointing at its source.
        return slot == NOT_KEPT ? nullptr : copies_[slot];
    }

    const PreparedScene& scene_;
    const std::vector<Object*>& copies_;
};

std::unique_ptr<PreparedScene> PreparedScene::Prepare(Engine& engine, const Json& data, const std::string& name) {
    std::unique_ptr<PreparedScene> prepared(new PreparedScene(name));
    SceneBuilder builder(engine, prepared->scene_, name);
    builder.RecordErrorsIn(prepared->errors_);
    std::vector<GameObject*> roots;
    if (!builder.BuildScene(data, roots)) return nullptr;
    prepared->Index(roots);
    return prepared;
}

// Log lines are held during the build so that they come out after whatever `replaceScene` logs,
// while the current scene stays untouched until the text is known to be JSON.
std::unique_ptr<PreparedScene> PreparedScene::FromText(Engine& engine, const std::string& text, const std::string& name,
                                                       const std::function<void()>& replaceScene) {
    std::unique_ptr<PreparedScene> prepared(new PreparedScene(name));
    // Taken before the build, as the mark to which the asset table is rolled back if streaming
    // fails.
    const size_t assetsBefore = engine.assets().loadedCount();
    engine.logger().Hold();
    std::vector<GameObject*> roots;
    std::string problem;
    SceneBuilder builder(engine, prepared->scene_, name);
    builder.RecordErrorsIn(prepared->errors_);
    const ObjectsStream read = StreamObjects(text, name, [&](const Json& entry) { builder.AddObject(entry); }, problem);
    if (read == ObjectsStream::Read) {
        roots = builder.FinishScene();
        prepared->Index(roots);
        const std::vector<LogLine> lines = engine.logger().EndHold();
        replaceScene();
        for (const LogLine& line : lines) engine.logger().Write(line.level, line.text);
        return prepared;
    }
    // What was built from the part read goes without a trace.
    prepared.reset();
    engine.assets().ForgetSince(assetsBefore);
    // The held lines are dropped: a rebuild below reports its own, and an error logged next must
    // not be held with them.
    engine.logger().EndHold();
    if (read == ObjectsStream::NotJson) {
        Log::Error(problem);
        return nullptr;
    }
    // The text was neither streamed nor rejected as non-JSON, so it is parsed whole. From here
    // `replaceScene` comes before the build, so the old scene is gone even if Prepare returns
    // nullptr.
    Json data;
    if (!ParseJsonText(text, name, data)) return nullptr;
    replaceScene();
    return Prepare(engine, data, name);
}

std::unique_ptr<PreparedScene> PreparedScene::PrepareTemplate(Engine& engine, const Json& data, const std::string& path,
                                                              const SceneBuilder& outer, std::vector<std::string>& lines) {
    std::unique_ptr<PreparedScene> prepared(new PreparedScene(path));
    SceneBuilder builder(engine, prepared->scene_, path, &outer);
    // The lines go to the caller's list and `errors_` stays empty, so a later Instance would
    // repeat none of them.
    builder.RecordErrorsIn(lines);
    GameObject* root = builder.BuildTemplate(data);
    if (!root) return nullptr;
    prepared->Index({root});
    return prepared;
}

void PreparedScene::Index(const std::vector<GameObject*>& roots) {
    const std::vector<GameObject*> built = scene_.Objects();
    uint64_t firstId = std::numeric_limits<uint64_t>::max(), lastId = 0;
    const auto noteId = [&](const Object& o) {
        firstId = std::min(firstId, o.GetInstanceID());
        lastId = std::max(lastId, o.GetInstanceID());
    };
    objects_.reserve(built.size());
    for (const GameObject* go : built) {
        const Transform& t = go->transform();
        // With `slotCount_` at 0, an object holding a Transform and two more components takes
        // slots 0 to 3 and the next object starts at 4. `firstComponent` is read before this
        // object's components are appended, so it is the index of its first one.
        objects_.push_back({go->name_, go->tag_, go->layer_, go->activeSelf_, t.localPosition_, t.localRotation_,
                            t.localScale_, t.version_, slotCount_, NO_PARENT, 0, 0, components_.size(),
                            go->components_.size() - 1});
        slotCount_ += 1 + go->components_.size();
        noteId(*go);
        for (size_t c = 0; c < go->components_.size(); ++c) {
            const Component& component = *go->components_[c];
            noteId(component);
            // The first component is the object's Transform, which every object is made with.
            if (c > 0) components_.push_back({&component.GetType(), component.enabled_});
        }
    }
    // With nothing built there is no id range to size the table from; it stays empty and CopyOf
    // finds nothing.
    if (built.empty()) return;
    firstId_ = firstId;
    // Ids 100 to 105 give six entries, with id 103 at index 3.
    slotById_.assign(lastId - firstId + 1, NOT_KEPT);
    const auto slotOf = [this](const Object& o) { return slotById_[o.GetInstanceID() - firstId_]; };
    for (size_t i = 0; i < built.size(); ++i) {
        const GameObject& go = *built[i];
        slotById_[go.GetInstanceID() - firstId_] = static_cast<uint32_t>(objects_[i].slot);
        for (size_t c = 0; c < go.components_.size(); ++c)
            slotById_[go.components_[c]->GetInstanceID() - firstId_] = static_cast<uint32_t>(objects_[i].slot + 1 + c);
    }
    // A separate pass, because a parent or child may come anywhere in creation order and its slot
    // must already be in the table. These links run between Transforms, so the slots stored are
    // Transform slots.
    for (size_t i = 0; i < built.size(); ++i) {
        const Transform& t = built[i]->transform();
        Kept& kept = objects_[i];
        if (t.parent()) kept.parent = slotOf(*t.parent());
        kept.firstChild = children_.size();
        kept.childCount = t.children().size();
        for (const Transform* child : t.children()) children_.push_back(slotOf(*child));
    }
    scene_.ForEachInHierarchy([&](GameObject& go) {
        const size_t slot = slotOf(go);
        for (size_t c = 0; c < go.components_.size(); ++c) {
            const Component* component = go.components_[c].get();
            const std::vector<FieldInfo>& fields = component->GetType().fields;
            // The pointers stay valid because `scene_` owns the component and the type record
            // lives as long as the process.
            if (!fields.empty()) fieldSources_.push_back({component, &fields, slot + 1 + c});
        }
    });
    // These are the slots of the objects themselves, not of their Transforms, which is what lets
    // CopyInto cast them to GameObject.
    for (GameObject* root : roots) roots_.push_back(slotOf(*root));
}

void PreparedScene::Instance(Engine& engine) {
    // The first copy follows the build that logged these lines.
    if (instanced_)
        for (const std::string& line : errors_) Log::Error(line);
    instanced_ = true;
    // Room for the whole load at once; a template's copy, one of hundreds in a build, grows the
    // lists as they grow.
    engine.scene().Reserve(objects_.size());
    engine.Place(CopyInto(engine.scene()));
}

std::vector<GameObject*> PreparedScene::CopyInto(Scene& scene) const {
    std::vector<Object*> copies(slotCount_);
    // Every slot must be filled before the next two passes, as a parent, child or reference can
    // lie later in the list.
    for (const Kept& kept : objects_) CopyObject(kept, scene, copies);
    CopyHierarchy(copies, scene);
    CopyFields(copies);
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (size_t root : roots_) roots.push_back(static_cast<GameObject*>(copies[root]));
    return roots;
}

// Fills the slots in the order Index numbered them: object, Transform, then the other components.
// Changing the order in one place only would make the unchecked casts of the later passes hit the
// wrong type.
GameObject* PreparedScene::CopyObject(const Kept& source, Scene& scene, std::vector<Object*>& copies) const {
    GameObject* copy = scene.NewObject(source.name, source.componentCount + 1);
    copy->tag_ = source.tag;
    copy->layer_ = source.layer;
    copy->activeSelf_ = source.activeSelf;
    size_t slot = source.slot;
    copies[slot++] = copy;
    copies[slot++] = copy->transform_;
    for (size_t c = source.firstComponent; c < source.firstComponent + source.componentCount; ++c) {
        Component* to = copy->Attach(components_[c].type->create());
        to->enabled_ = components_[c].enabled;
        copies[slot++] = to;
    }
    return copy;
}

void PreparedScene::CopyHierarchy(const std::vector<Object*>& copies, Scene& scene) const {
    // Unchecked cast: the slot must be a Transform's, hence the `+ 1` on an object's own slot
    // below.
    const auto transformAt = [&copies](size_t slot) { return static_cast<Transform*>(copies[slot]); };
    for (const Kept& from : objects_) {
        Transform& to = *transformAt(from.slot + 1);
        to.localPosition_ = from.localPosition;
        to.localRotation_ = from.localRotation;
        to.localScale_ = from.localScale;
        to.version_ = from.version;
        if (from.parent != NO_PARENT) {
            // A new object starts among the scene's roots, so one with a parent is taken off that
            // list. The link is written directly on both sides, `parent_` here and `children_`
            // from the parent's own entry.
            scene.RemoveRoot(&to);
            to.parent_ = transformAt(from.parent);
        }
        to.children_.reserve(from.childCount);
        for (size_t c = from.firstChild; c < from.firstChild + from.childCount; ++c)
            to.children_.push_back(transformAt(children_[c]));
    }
}

void PreparedScene::CopyFields(const std::vector<Object*>& copies) const {
    // Parents first: a UI rectangle is placed against its parent's, which must hold its values.
    Copies map(*this, copies);
    for (const FieldSource& source : fieldSources_) {
        // The cast to Component* matters: the field's copy function takes a void* and turns it
        // back into a Component* before reaching the concrete type.
        auto* to = static_cast<Component*>(copies[source.slot]);
        for (const FieldInfo& field : *source.fields) field.copy(to, source.component, map);
    }
}

}  // namespace engine
