// PreparedScene: the objects of a scene file, built once and kept out of play, copied into the
// current scene at each load. A level change loads the same unchanged file again; copying the
// built objects reads no JSON, instances no template and makes no mesh, and the kept objects keep
// the file's assets (inline meshes too) alive between loads.
//
// A copy is the build itself, value for value: the same objects in the same order, with the same
// names, tags, layers, activation flags, components, hierarchy, placements and field values, the
// references between objects pointing into the copy. UI rectangles are placed again against the
// screen of the moment, as the file's build would place them. Lines the build reported are
// reported again by each later copy, as a build from the file would report them.
#pragma once

#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Object;
class SceneBuilder;

class PreparedScene {
public:
    /// Builds the objects of scene data `data` (named `name` in error lines); nullptr when the data
    /// is not a scene at all (the error is logged).
    static std::unique_ptr<PreparedScene> Prepare(Engine& engine, const Json& data, const std::string& name);
    /// The same from the scene file's text, built as the text is read (see StreamObjects):
    /// nullptr when the text is not JSON, with the error logged and `replaceScene` not run; else
    /// `replaceScene` runs, and then come the lines the build reported, as when the text is
    /// parsed first, the current scene replaced and the objects built.
    static std::unique_ptr<PreparedScene> FromText(Engine& engine, const std::string& text, const std::string& name,
                                                   const std::function<void()>& replaceScene);

    /// A template's objects, built once for all the instances one file makes of it (see
    /// SceneBuilder): `outer` is the builder of that file; the lines the build reports are also
    /// added to `lines`. nullptr when the template cannot be built (its lines say why).
    static std::unique_ptr<PreparedScene> PrepareTemplate(Engine& engine, const Json& data, const std::string& path,
                                                          const SceneBuilder& outer, std::vector<std::string>& lines);

    /// Copies the objects into the engine's current scene and puts them into play.
    void Instance(Engine& engine);
    /// Copies the objects into `scene`, not placed; returns the copies of the top-level objects,
    /// in file order (a template's root alone).
    std::vector<GameObject*> CopyInto(Scene& scene) const;

private:
    explicit PreparedScene(const std::string& name) : scene_(name) {}
    /// Indexes the built objects: their order, parents and components, and the slot of each one in
    /// a copy's table, so that a copy maps a reference by its target's slot.
    void Index(const std::vector<GameObject*>& roots);

    static constexpr size_t NO_PARENT = static_cast<size_t>(-1);
    static constexpr uint32_t NOT_KEPT = static_cast<uint32_t>(-1);
    /// What a copy of a kept object is made from, side by side for all objects: a load makes
    /// thousands, and reading each from its kept object would visit as many scattered objects.
    struct Kept {
        std::string name;
        std::string tag;
        int layer;
        bool activeSelf;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
        uint64_t version;
        // Its own slot in a copy's table; its Transform's is the next one, then its other components'.
        size_t slot;
        size_t parent;  // its parent's Transform's slot, or NO_PARENT
        size_t firstChild, childCount;  // its children's Transforms' slots, in order, in `children_`
        size_t firstComponent, componentCount;  // its components after the Transform, in `components_`
    };
    struct KeptComponent {
        const TypeInfo* type;
        bool enabled;
    };
    /// A kept component whose fields a copy takes, with the slot of its copy.
    struct FieldSource {
        const Component* component;
        const std::vector<FieldInfo>* fields;
        size_t slot;
    };
    class Copies;
    GameObject* CopyObject(const Kept& source, Scene& scene, std::vector<Object*>& copies) const;
    void CopyHierarchy(const std::vector<Object*>& copies, Scene& scene) const;
    void CopyFields(const std::vector<Object*>& copies) const;

    Scene scene_;  // owns the kept objects; never placed, so nothing of the engine sees them
    std::vector<Kept> objects_;  // in creation order
    std::vector<size_t> children_;
    std::vector<KeptComponent> components_;
    std::vector<FieldSource> fieldSources_;  // parents' components before their children's
    std::vector<size_t> roots_;  // slots of the file's top-level objects, in file order
    size_t slotCount_ = 0;
    // The slot of each kept object and component by its instance id less `firstId_`: the ids of
    // a build are handed out in one run, so the table is about as long as the build is large.
    uint64_t firstId_ = 0;
    std::vector<uint32_t> slotById_;
    std::vector<std::string> errors_;
    bool instanced_ = false;
};

}  // namespace engine
