// The engine's notices to its facilities: objects put into play, and objects whose activity in
// the hierarchy changes, each once, as it happens.
#include "support/TestContext.h"

#include "engine/core/Subsystem.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using testing_support::TestContext;

namespace {

/// Notes each notice as "placed:NAME" (a placed root) or "NAME:on" / "NAME:off".
class NoticeRecorder final : public Subsystem {
public:
    explicit NoticeRecorder(std::vector<std::string>& notes) : notes_(notes) {}
    void OnObjectsPlaced(const std::vector<GameObject*>& roots) override {
        for (const GameObject* root : roots) notes_.push_back("placed:" + root->name());
    }
    void OnActiveInHierarchyChanged(GameObject& go) override {
        // Reads the state at the moment of the notice, so the engine must have updated the
        // object's activity before it calls this.
        notes_.push_back(go.name() + (go.activeInHierarchy() ? ":on" : ":off"));
    }

private:
    std::vector<std::string>& notes_;
};

struct ActivationNotices : ::testing::Test {
    TestContext ctx;
    std::vector<std::string> notes;
    GameObject* panel = nullptr;
    GameObject* slot = nullptr;
    GameObject* picture = nullptr;
    // Builds panel > slot > picture, all active. The recorder is already listening while they are
    // made, so its notes are cleared to leave each test only its own.
    void SetUp() override {
        ctx.engine().AddSubsystem<NoticeRecorder>(notes);
        panel = ctx.Create("panel");
        slot = ctx.Create("slot");
        picture = ctx.Create("picture");
        slot->transform().SetParent(&panel->transform(), false);
        picture->transform().SetParent(&slot->transform(), false);
        notes.clear();
    }
};

}  // namespace

TEST_F(ActivationNotices, AnObjectPutIntoPlayIsPlacedWithoutAChangeNotice) {
    ctx.Create("label");
    EXPECT_EQ(notes, (std::vector<std::string>{"placed:label"}));
}

TEST_F(ActivationNotices, EachObjectWhoseActivityChangesIsToldOnceParentFirst) {
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> notes;
    };
    // Each step starts from the state the one before it left. An object is active only if its own
    // flag and those of all its ancestors are on, and a notice comes only when that result
    // changes. Showing the panel therefore brings back all three, as the slot's flag was set again
    // while hidden. When the slot later leaves the hidden panel it comes on alone, because the
    // picture was switched off by its own flag.
    const Step steps[] = {
        {"hide the slot", [&] { slot->SetActive(false); }, {"slot:off", "picture:off"}},
        {"hide the panel", [&] { panel->SetActive(false); }, {"panel:off"}},  // the rest was off already
        {"show the slot", [&] { slot->SetActive(true); }, {}},                // under a hidden panel it stays off
        {"show the panel", [&] { panel->SetActive(true); }, {"panel:on", "slot:on", "picture:on"}},
        {"hide the picture", [&] { picture->SetActive(false); }, {"picture:off"}},
        {"hide the panel", [&] { panel->SetActive(false); }, {"panel:off", "slot:off"}},
        {"move the slot out of the panel", [&] { slot->transform().SetParent(nullptr, false); }, {"slot:on"}},
        {"hide the panel again", [&] { panel->SetActive(false); }, {}},
    };
    for (const Step& step : steps) {
        // An empty expected list thus means that the step gave no notice at all.
        notes.clear();
        step.act();
        EXPECT_EQ(notes, step.notes) << step.what;
    }
}
