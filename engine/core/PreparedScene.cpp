#include "engine/core/PreparedScene.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/core/SceneBuilder.h"

namespace engine {

/// Maps kept objects and components to their copies through the places indexed once.
class PreparedScene::Copies : public CloneContext {
public:
    Copies(const PreparedScene& scene, const std::vector<GameObject*>& copies) : scene_(scene), copies_(copies) {}

private:
    Object* CopyOf(const Object& source) const override {
        const auto it = scene_.places_.find(&source);
        if (it == scene_.places_.end()) return nullptr;
        GameObject* copy = copies_[it->second.object];
        if (it->second.component < 0) return copy;
        return copy->components()[static_cast<size_t>(it->second.component)].get();
    }

    const PreparedScene& scene_;
    const std::vector<GameObject*>& copies_;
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

std::unique_ptr<PreparedScene> PreparedScene::FromText(Engine& engine, const std::string& text, const std::string& name,
                                                       const std::function<void()>& replaceScene) {
    std::unique_ptr<PreparedScene> prepared(new PreparedScene(name));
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
    engine.logger().EndHold();
    if (read == ObjectsStream::NotJson) {
        Log::Error(problem);
        return nullptr;
    }
    Json data;
    if (!ParseJsonText(text, name, data)) return nullptr;
    replaceScene();
    return Prepare(engine, data, name);
}

std::unique_ptr<PreparedScene> PreparedScene::PrepareTemplate(Engine& engine, const Json& data, const std::string& path,
                                                              const SceneBuilder& outer, std::vector<std::string>& lines) {
    std::unique_ptr<PreparedScene> prepared(new PreparedScene(path));
    SceneBuilder builder(engine, prepared->scene_, path, &outer);
    builder.RecordErrorsIn(lines);
    GameObject* root = builder.BuildTemplate(data);
    if (!root) return nullptr;
    prepared->Index({root});
    return prepared;
}

void PreparedScene::Index(const std::vector<GameObject*>& roots) {
    const std::vector<GameObject*> built = scene_.Objects();
    objects_.reserve(built.size());
    size_t places = built.size();
    for (const GameObject* go : built) places += go->components_.size();
    places_.reserve(places);
    for (size_t i = 0; i < built.size(); ++i) {
        const GameObject& go = *built[i];
        const Transform& t = go.transform();
        objects_.push_back({built[i], go.name_, go.tag_, go.layer_, go.activeSelf_, t.localPosition_, t.localRotation_,
                            t.localScale_, t.version_, NO_PARENT, 0, 0, components_.size(), go.components_.size() - 1});
        places_.emplace(built[i], Place{i, -1});
        for (size_t c = 0; c < go.components_.size(); ++c) {
            const Component& component = *go.components_[c];
            places_.emplace(&component, Place{i, static_cast<int>(c)});
            // The first component is the object's Transform, which every object is made with.
            if (c > 0) components_.push_back({&component.GetType(), component.enabled_});
        }
    }
    const auto placeOf = [this](const Transform& t) { return places_.find(&t.gameObject())->second.object; };
    for (Kept& kept : objects_) {
        const Transform& t = kept.object->transform();
        if (t.parent()) kept.parent = placeOf(*t.parent());
        kept.firstChild = children_.size();
        kept.childCount = t.children().size();
        for (const Transform* child : t.children()) children_.push_back(placeOf(*child));
    }
    scene_.ForEachInHierarchy([&](GameObject& go) { hierarchyOrder_.push_back(placeOf(go.transform())); });
    for (GameObject* root : roots) roots_.push_back(placeOf(root->transform()));
}

void PreparedScene::Instance(Engine& engine) {
    // The first copy follows the build that logged these lines.
    if (instanced_)
        for (const std::string& line : errors_) Log::Error(line);
    instanced_ = true;
    engine.Place(CopyInto(engine.scene()));
}

std::vector<GameObject*> PreparedScene::CopyInto(Scene& scene) const {
    std::vector<GameObject*> copies;
    copies.reserve(objects_.size());
    for (const Kept& kept : objects_) copies.push_back(CopyObject(kept, scene));
    CopyHierarchy(copies, scene);
    CopyFields(copies);
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (size_t root : roots_) roots.push_back(copies[root]);
    return roots;
}

GameObject* PreparedScene::CopyObject(const Kept& source, Scene& scene) const {
    GameObject* copy = scene.NewObject(source.name);
    copy->tag_ = source.tag;
    copy->layer_ = source.layer;
    copy->activeSelf_ = source.activeSelf;
    copy->components_.reserve(source.componentCount + 1);
    for (size_t c = source.firstComponent; c < source.firstComponent + source.componentCount; ++c) {
        Component* to = copy->Attach(components_[c].type->create());
        to->enabled_ = components_[c].enabled;
    }
    return copy;
}

void PreparedScene::CopyHierarchy(const std::vector<GameObject*>& copies, Scene& scene) const {
    for (size_t i = 0; i < objects_.size(); ++i) {
        const Kept& from = objects_[i];
        Transform& to = copies[i]->transform();
        to.localPosition_ = from.localPosition;
        to.localRotation_ = from.localRotation;
        to.localScale_ = from.localScale;
        to.version_ = from.version;
        if (from.parent != NO_PARENT) {
            scene.RemoveRoot(&to);
            to.parent_ = &copies[from.parent]->transform();
        }
        to.children_.reserve(from.childCount);
        for (size_t c = from.firstChild; c < from.firstChild + from.childCount; ++c)
            to.children_.push_back(&copies[children_[c]]->transform());
    }
}

void PreparedScene::CopyFields(const std::vector<GameObject*>& copies) const {
    // Parents first: a UI rectangle is placed against its parent's, which must hold its values.
    Copies map(*this, copies);
    for (size_t i : hierarchyOrder_) {
        const auto& from = objects_[i].object->components();
        const auto& to = copies[i]->components();
        for (size_t c = 0; c < from.size(); ++c)
            for (const FieldInfo& field : from[c]->GetType().fields)
                field.copy(to[c].get(), from[c].get(), map);
    }
}

}  // namespace engine
