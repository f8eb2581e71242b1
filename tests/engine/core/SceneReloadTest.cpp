// A scene file loaded again while unchanged is copied from the objects its first load built: the
// copy must be that build, object for object and value for value, with its references pointing
// into the new scene, and it must report the file's problems again.
#include "ContentFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;
using core_test::Holder;
using core_test::Journal;
using core_test::Recorder;

namespace {

using SceneReloads = core_test::ContentFolder;

// The ids here are local to the template: "other": 2 means the part made along with that same
// thing. The scene below uses the template twice, and kLoaded shows the first instance pointing at
// place 4 and the second at place 6. An id given in an override is a scene id instead, so "other":
// 12 becomes the sleeper at place 2.
const char* kTemplate = R"({"objects": [
  {"id": 1, "name": "thing", "tag": "Thing",
   "components": [{"type": "Holder", "fields": {"speed": 1, "number": 1, "other": 2, "recorder": 2}}]},
  {"id": 2, "name": "part", "parent": 1, "position": [0, 1, 0], "components": [{"type": "Recorder", "fields": {"value": 3}}]}
]})";

// A child before its parent, an inactive object, a disabled component, two instances of one
// template (one with overrides), references to objects, transforms and components (one of them
// the third component of its object).
const char* kScene = R"({"objects": [
  {"id": 10, "name": "late child", "parent": 11, "layer": 5, "position": [1, 2, 3], "rotation": [0, 90, 0],
   "scale": [2, 2, 2], "components": [{"type": "Holder"}, {"type": "Recorder", "enabled": false, "fields": {"value": 7}}]},
  {"id": 11, "name": "world", "tag": "World", "components": [{"type": "Holder", "fields": {
     "label": "hi", "lines": [{"kind": 2, "count": 4}], "numbers": [5, 6], "tint": "#ff0000",
     "other": 12, "otherTransform": 10, "recorder": 10, "many": [13, 11, 14]}}]},
  {"id": 12, "name": "sleeper", "parent": 11, "active": false, "components": [{"type": "Recorder"}]},
  {"id": 13, "prefab": "prefabs/thing.json", "name": "first", "position": [0, 0, 4]},
  {"id": 14, "prefab": "prefabs/thing.json", "parent": 11, "overrides": {"Holder": {"speed": 8, "other": 12}}}
]})";

// What both loads give: every object in creation order, then the roots.
const std::vector<std::string> kLoaded = {
    "0 late child [Untagged] layer 5 on, in play; parent 1; children -; at 1 2 3, turned 0 90 0, scaled 2 2 2; "
    "Holder on speed 0 number 0 flag 0 label  kind 0 tint 0 0 0 1 lines numbers other - transform - recorder - many "
    "Recorder off value 7",
    "1 world [World] layer 0 on, in play; parent -; children 0 2 5; at 0 0 0, turned 0 0 0, scaled 1 1 1; "
    "Holder on speed 0 number 0 flag 0 label hi kind 0 tint 1 0 0 1 lines 2x4 numbers 5 6 "
    "other 2 transform 0 recorder 0 (7) many 3 1 5",
    "2 sleeper [Untagged] layer 0 off, not in play; parent 1; children -; at 0 0 0, turned 0 0 0, scaled 1 1 1; "
    "Recorder on value 0",
    "3 first [Thing] layer 0 on, in play; parent -; children 4; at 0 0 4, turned 0 0 0, scaled 1 1 1; "
    "Holder on speed 1 number 1 flag 0 label  kind 0 tint 0 0 0 1 lines numbers "
    "other 4 transform - recorder 4 (3) many",
    "4 part [Untagged] layer 0 on, in play; parent 3; children -; at 0 1 0, turned 0 0 0, scaled 1 1 1; "
    "Recorder on value 3",
    "5 thing [Thing] layer 0 on, in play; parent 1; children 6; at 0 0 0, turned 0 0 0, scaled 1 1 1; "
    "Holder on speed 8 number 1 flag 0 label  kind 0 tint 0 0 0 1 lines numbers "
    "other 2 transform - recorder 6 (3) many",
    "6 part [Untagged] layer 0 on, in play; parent 5; children -; at 0 1 0, turned 0 0 0, scaled 1 1 1; "
    "Recorder on value 3",
    "roots 1 3",
};

/// A number as the description shows it: rounded to a thousandth.
std::string Num(float v) {
    // Rounding hides the small errors of turning angles into quaternions and back, so 89.99999
    // reads as 90.
    const float rounded = std::round(v * 1000.0f) / 1000.0f;
    // A small negative number rounds to negative zero, which would print as "-0"; it compares
    // equal to 0.0f and is replaced by plain zero.
    return fmt::format("{}", rounded == 0.0f ? 0.0f : rounded);
}
std::string Nums(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : " ") + Num(v);
    return out;
}

/// The current scene, object by object in creation order; references name the place of their
/// object in that order ("?" for an object outside the scene, "-" for none).
std::vector<std::string> DescribeScene() {
    // Places in this list stand in for addresses, which differ from one load to the next, so that
    // two loads can be compared as text.
    std::vector<GameObject*> objects;
    Engine::Current().scene().ForEachObject([&](GameObject& go) { objects.push_back(&go); });
    // Looks the address up without following it. A reference left pointing at an object of another
    // scene therefore comes out as "?" and fails the comparison with kLoaded.
    const auto placeOf = [&](const GameObject* go) -> std::string {
        if (!go) return "-";
        const auto it = std::find(objects.begin(), objects.end(), go);
        return it == objects.end() ? "?" : std::to_string(it - objects.begin());
    };
    std::vector<std::string> lines;
    for (size_t i = 0; i < objects.size(); ++i) {
        const GameObject& go = *objects[i];
        const Transform& t = go.transform();
        std::string children;
        for (const Transform* c : t.children()) children += (children.empty() ? "" : " ") + placeOf(&c->gameObject());
        // Local values, as the scene file gives them, so a parent's own placement does not enter
        // into a child's line.
        const Vector3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        std::string line = fmt::format(
            "{} {} [{}] layer {} {}, {}; parent {}; children {}; at {}, turned {}, scaled {};", i, go.name(),
            go.tag(), go.layer(), go.activeSelf() ? "on" : "off", go.activeInHierarchy() ? "in play" : "not in play",
            placeOf(t.parent() ? &t.parent()->gameObject() : nullptr), children.empty() ? "-" : children,
            Nums({p.x, p.y, p.z}), Nums({e.x, e.y, e.z}), Nums({s.x, s.y, s.z}));
        for (const auto& c : go.components()) {
            // The transform is among the components too, but its values are already in the line.
            if (c.get() == &t) continue;
            line += fmt::format(" {} {}", c->GetType().name, c->enabled() ? "on" : "off");
            if (const auto* r = dynamic_cast<const Recorder*>(c.get())) line += fmt::format(" value {}", r->value);
            if (const auto* h = dynamic_cast<const Holder*>(c.get())) {
                std::string lineList, numbers, many;
                for (const auto& l : h->lines) lineList += fmt::format(" {}x{}", static_cast<int>(l.kind), l.count);
                for (int n : h->numbers) numbers += fmt::format(" {}", n);
                for (const auto& m : h->many) many += " " + placeOf(m.Get());
                // A recorder is shown by its object's place and its value, so "recorder 10" in the
                // scene reads "0 (7)": the late child is first in order and its Recorder holds 7.
                // A transform reference is shown by its object's place alone.
                line += fmt::format(
                    " speed {} number {} flag {} label {} kind {} tint {} lines{} numbers{} other {} transform {} "
                    "recorder {} many{}",
                    Num(h->speed), h->number, h->flag ? 1 : 0, h->label, static_cast<int>(h->kind),
                    Nums({h->tint.r, h->tint.g, h->tint.b, h->tint.a}), lineList, numbers, placeOf(h->other.Get()),
                    placeOf(h->otherTransform ? &h->otherTransform->gameObject() : nullptr),
                    h->recorder ? fmt::format("{} ({})", placeOf(&h->recorder->gameObject()), h->recorder->value) : "-",
                    many);
            }
        }
        lines.push_back(line);
    }
    // The order of the roots is kept apart from the order of creation, so it gets a closing line
    // of its own.
    std::string roots = "roots";
    for (const Transform* r : Engine::Current().scene().roots()) roots += " " + placeOf(&r->gameObject());
    lines.push_back(roots);
    return lines;
}

/// The creation steps of the journal, in order.
std::vector<std::string> CreationSteps() {
    // Other steps are dropped because a reload may also journal the old scene's OnDisable and
    // OnDestroy, or the Update of the frame it happens in, and the first load has none of these to
    // compare with.
    std::vector<std::string> steps;
    for (const std::string& s : Journal())
        if (s.ends_with(":Awake") || s.ends_with(":OnEnable")) steps.push_back(s);
    return steps;
}

// Keeps the order of the log and leaves out warnings and other levels.
std::vector<std::string> ErrorLines(const LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogLine& l : log.lines)
        if (l.level == LogLevel::Error) lines.push_back(l.text);
    return lines;
}

}  // namespace

// The first load is checked against kLoaded as well as the reloads; otherwise a mistake made alike
// by both would pass.
TEST_F(SceneReloads, AnUnchangedSceneLoadsAgainAsTheSameObjectsAndValues) {
    Write("prefabs/thing.json", kTemplate);
    Write("main.json", kScene);
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    EXPECT_EQ(DescribeScene(), kLoaded);
    const std::vector<std::string> firstSteps = CreationSteps();
    // The two "part" pairs come from the two instances of the template. Holder writes nothing to
    // the journal, so "world", "first" and "thing" do not appear.
    EXPECT_EQ(firstSteps, (std::vector<std::string>{"late child:Awake", "part:Awake", "part:OnEnable", "part:Awake",
                                                     "part:OnEnable"}))
        << "the disabled recorder wakes without being enabled, the inactive one not at all";

    struct Reload {
        const char* how;
        // Returns void because ASSERT_TRUE needs that. A failed assertion leaves just the lambda,
        // and the checks after it still run.
        std::function<void()> load;
    };
    const Reload reloads[] = {
        {"at once", [&] { ASSERT_TRUE(ctx->engine().LoadScene(0)); }},
        {"at the end of a frame", [&] {
             // This call is followed by a frame, at whose end the new scene is in place;
             // describing the scene before that would show the old one.
             SceneManager::LoadScene(0);
             ctx->StepFrames(1);
         }},
    };
    for (const Reload& reload : reloads) {
        SCOPED_TRACE(reload.how);
        // Lets the scene live for a frame first, so the reload replaces objects that have already
        // been running. The second round does the same to a scene that was itself a reload.
        ctx->StepFrames(1);
        // Must come after the frame and before the load, so that the steps compared below belong
        // to this reload.
        Journal().clear();
        reload.load();
        EXPECT_EQ(DescribeScene(), kLoaded);
        EXPECT_EQ(CreationSteps(), firstSteps) << "the same creation steps in the same order";
        // The log is not cleared in this test, so this covers the first load as well.
        EXPECT_EQ(ErrorLines(ctx->log()), std::vector<std::string>{});
    }
}

TEST_F(SceneReloads, AReloadReportsTheFileProblemsAgain) {
    Write("prefabs/thing.json", kTemplate);
    // Cut off in the middle of the array, so it cannot be parsed as JSON.
    Write("prefabs/broken.json", "{\"objects\": [");
    // Object 2 fails to override Recorder although the template's part has one: overrides reach
    // the components of the template's top object, which has just a Holder. Its "recorder": 1
    // names an object that exists but carries no Recorder.
    Write("main.json", R"({"objects": [
      {"id": 1, "name": "a", "components": [{"type": "Holder", "fields": {"speeed": 1, "label": 4, "other": 99}}]},
      {"id": 2, "prefab": "prefabs/thing.json", "overrides": {"Recorder": {"value": 1}, "Holder": {"recorder": 1}}},
      {"id": 3, "prefab": "prefabs/broken.json"},
      {"id": 4, "name": "b", "parent": 42}
    ]})");
    // Problems inside the file are logged and do not make the load fail.
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    const std::vector<std::string> first = ErrorLines(ctx->log());
    const std::vector<std::string> fromTheScene = {
        "object 1 (a): Holder.speeed: unknown field",
        "object 1 (a): Holder.label: expected a string",
        "object 1 (a): Holder.other: no object with id 99",
        "object 2: the template has no component Recorder to override",
        "object 2: Holder.recorder: object 1 has no Recorder",
        "object 3: the template prefabs/broken.json cannot be used",
        "object 4 (b): no parent object with id 42",
    };
    // Searches for parts of lines, so the log may put more text around a message. The order is
    // left to the exact comparison at the end.
    for (const std::string& line : fromTheScene)
        EXPECT_TRUE(std::any_of(first.begin(), first.end(),
                                [&](const std::string& l) { return l.find(line) != std::string::npos; }))
            << line;

    // Without this the second load's errors would be added to those of the first, already copied
    // above.
    ctx->log().Clear();
    ASSERT_TRUE(ctx->engine().LoadScene(0));
    std::vector<std::string> expected;
    // Drops the parse error, where "broken.json" is followed by ": line". The message of object 3
    // also names the file but goes on with "cannot be used", so it stays and must come again.
    for (const std::string& l : first)
        if (l.find("broken.json: line") == std::string::npos) expected.push_back(l);
    EXPECT_EQ(ErrorLines(ctx->log()), expected) << "the same lines in the same order; the broken template's own file "
                                                   "error comes once, as the template is read once";
}
