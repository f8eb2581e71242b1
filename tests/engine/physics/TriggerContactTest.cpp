#include "PhysicsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;
using physics_test::ContactRecorder;
using physics_test::Mover;
using Journal = std::vector<std::string>;

namespace {

class TriggerContacts : public physics_test::PhysicsTest {
protected:
    /// A body of one unit that runs along +x by `speed` units per step, starting at `x`.
    GameObject* Runner(float x, float speed, const std::string& name = "runner") {
        GameObject* go = Box(name, {x, 0, 0});
        Body(go);
        go->AddComponent<Mover>()->step = {speed, 0, 0};
        go->AddComponent<ContactRecorder>();
        return go;
    }
    GameObject* Gate(const std::string& name, float x) {
        GameObject* go = Box(name, {x, 0, 0}, {1, 1, 1}, true);
        go->AddComponent<ContactRecorder>();
        return go;
    }
    static Journal& Log() { return ContactRecorder::Journal(); }
};

TEST_F(TriggerContacts, EachPairEntersOnceWhileItOverlaps) {
    Gate("gate", 3);
    Runner(0, 0.1f);
    Steps(25);  // the runner's front is inside the gate
    EXPECT_EQ(Log(), (Journal{"gate<runner", "runner<gate"}));
    Steps(10);  // still overlapping
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(TriggerContacts, ContactIsDeliveredInTheStepThatBeganIt) {
    Gate("gate", 3);
    Runner(0, 0.3f);
    Steps(6);  // x = 1.8: a gap of 0.2
    EXPECT_TRUE(Log().empty());
    Steps(1);  // x = 2.1: overlapping by 0.1
    EXPECT_EQ(Log().size(), 2u);
}

TEST_F(TriggerContacts, PairEntersAgainOnlyAfterParting) {
    Gate("gate", 3);
    GameObject* runner = Runner(0, 0.25f);
    auto* mover = runner->GetComponent<Mover>();
    Steps(12);  // x = 3: inside
    ASSERT_EQ(Log().size(), 2u);
    mover->step = {-0.25f, 0, 0};
    Steps(2);  // x = 2.5: still overlapping on the way back
    EXPECT_EQ(Log().size(), 2u);
    Steps(6);  // x = 1: parted
    mover->step = {0.25f, 0, 0};
    Steps(6);  // x = 2.5: in again
    EXPECT_EQ(Log(), (Journal{"gate<runner", "runner<gate", "gate<runner", "runner<gate"}));
}

TEST_F(TriggerContacts, AStaticTriggerMovedIntoABodyThatStandsStillEnters) {
    // A fork striking across the track: the volume moves through its transform, the body waits.
    GameObject* fork = Gate("fork", 5);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    Steps(2);
    ASSERT_TRUE(Log().empty());
    fork->transform().SetPosition({0.8f, 0, 0});
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"fork<body"}));
}

TEST_F(TriggerContacts, APairThatSlidesApartSidewaysPartsInThatStep) {
    // Overlapping by 0.005 across x, then moved 0.015 along y out of the gate: a small slide that
    // contact points kept from the earlier step would still count as touching.
    Gate("gate", 0);
    GameObject* body = Box("body", {0.995f, 0.99f, 0});
    Body(body)->SetIsKinematic(true);
    body->AddComponent<ContactRecorder>();
    Steps(1);
    ASSERT_EQ(Log().size(), 2u);
    body->transform().SetPosition({0.995f, 1.005f, 0});
    Steps(1);
    body->transform().SetPosition({0.995f, 0.99f, 0});
    Steps(1);
    EXPECT_EQ(Log().size(), 4u);
}

TEST_F(TriggerContacts, ContactsOfOneStepComeInTheOrderTheVolumesWereMade) {
    // Three gates made before the body and one after; all overlap in the body's first step.
    Gate("b", 0.2f);
    Gate("a", -0.2f);
    Gate("c", 0.0f);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    body->AddComponent<ContactRecorder>();
    Gate("d", 0.1f);
    Steps(1);
    const Journal expected = {"b<body", "body<b", "a<body", "body<a", "c<body", "body<c", "body<d", "d<body"};
    EXPECT_EQ(Log(), expected);
}

struct TakingPartCase {
    const char* name;
    void (*switchOff)(GameObject& body, GameObject& gate);
};

class TakingPart : public TriggerContacts, public ::testing::WithParamInterface<TakingPartCase> {};

TEST_P(TakingPart, SwitchedOffVolumesMakeNoContactAndEnterAgainWhenBack) {
    GameObject* gate = Gate("gate", 0);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    body->AddComponent<ContactRecorder>();
    Steps(1);
    ASSERT_EQ(Log().size(), 2u);

    GetParam().switchOff(*body, *gate);
    Steps(3);
    EXPECT_EQ(Log().size(), 2u);

    body->SetActive(true);
    gate->SetActive(true);
    body->GetComponent<BoxCollider>()->SetEnabled(true);
    gate->GetComponent<BoxCollider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Log().size(), 4u) << "coming back counts as a new contact";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TakingPart,
    ::testing::Values(
        TakingPartCase{"GateColliderDisabled", [](GameObject&, GameObject& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); }},
        TakingPartCase{"BodyColliderDisabled", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->SetEnabled(false); }},
        TakingPartCase{"GateInactive", [](GameObject&, GameObject& g) { g.SetActive(false); }},
        TakingPartCase{"BodyInactive", [](GameObject& b, GameObject&) { b.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerContacts, VolumesMadeInactiveOrDisabledNeverEnter) {
    GameObject* off = Gate("off", 0);
    off->SetActive(false);
    GameObject* disabled = Gate("disabled", 0);
    disabled->GetComponent<BoxCollider>()->SetEnabled(false);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    body->AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TriggerContacts, ChildVolumeContactReachesTheBodysObject) {
    // The skewer: a body whose child carries the volume that meets a hazard.
    GameObject* player = ctx.Create("player");
    Body(player);
    player->AddComponent<ContactRecorder>();
    GameObject* item = Box("item", {0, 0, 0}, {1, 1, 1}, true);
    item->transform().SetParent(&player->transform());
    item->AddComponent<ContactRecorder>();
    Gate("hazard", 5);
    player->AddComponent<Mover>()->step = {0.5f, 0, 0};
    Steps(9);  // item at 4.5
    EXPECT_EQ(Log(), (Journal{"item<hazard", "player<hazard", "hazard<item"}));
    ASSERT_EQ(player->GetComponentInChildren<BoxCollider>()->attachedRigidbody(), player->GetComponent<Rigidbody>());
}

TEST_F(TriggerContacts, VolumeMovedUnderABodyLeavesItsPairWithThatBody) {
    // A pickup: the item lies on the track, the player's body enters it, the item becomes the player's.
    GameObject* player = Box("player", {0, 0, 0});
    Body(player);
    player->AddComponent<ContactRecorder>();
    GameObject* item = Gate("item", 0.5f);
    Steps(1);
    ASSERT_EQ(Log().size(), 2u);
    item->transform().SetParent(&player->transform());
    Gate("hazard", 1.2f);  // meets the item, not the player's own volume
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"player<item", "item<player", "item<hazard", "player<hazard", "hazard<item"}))
        << "volumes of one body never meet; the item now meets what the body meets";
}

TEST_F(TriggerContacts, VolumeBelongsToTheBodyItsHolderIsMovedUnder) {
    // The volume's own parent stays; only the holder above it changes hands, from standing on
    // the track to riding on the player, and back.
    GameObject* player = Box("player", {0, 0, 0});
    Body(player);
    player->AddComponent<ContactRecorder>();
    auto* mover = player->AddComponent<Mover>();
    GameObject* holder = ctx.Create("holder");
    holder->transform().SetPosition({0, 3, 0});
    GameObject* item = Gate("item", 0);
    item->transform().SetParent(&holder->transform(), false);  // at y = 3, clear of the player
    Steps(1);
    ASSERT_TRUE(Log().empty());
    holder->transform().SetParent(&player->transform());
    mover->step = {0.5f, 0, 0};
    Gate("hazard", 4)->transform().SetPosition({4, 3, 0});  // in the item's way only
    Steps(7);  // the item at x = 3.5, carried by the player
    EXPECT_EQ(Log(), (Journal{"item<hazard", "player<hazard", "hazard<item"}));
    Log().clear();
    holder->transform().SetParent(nullptr);
    Gate("post", 0)->transform().SetPosition(item->transform().position());  // two static triggers
    Steps(1);
    EXPECT_TRUE(Log().empty()) << Log().front();
}

TEST_F(TriggerContacts, ContactsNeedATriggerABodyAndTwoDifferentBodies) {
    Gate("static1", 0);
    Gate("static2", 0.5f);          // two static triggers: no body
    GameObject* solid = Box("solid", {10, 0, 0});  // a body's solid volume in a solid static one
    solid->AddComponent<ContactRecorder>();
    GameObject* solidBody = Box("solidBody", {10.5f, 0, 0});
    Body(solidBody)->SetIsKinematic(true);
    solidBody->AddComponent<ContactRecorder>();
    GameObject* twin = Box("twin", {20, 0, 0});  // a body with two overlapping volumes of its own
    Body(twin);
    twin->AddComponent<BoxCollider>()->SetIsTrigger(true);
    twin->AddComponent<ContactRecorder>();
    Steps(3);
    EXPECT_TRUE(Log().empty()) << Log().front();
}

TEST_F(TriggerContacts, TwoTriggersMeetWhenOneHasABody) {
    Gate("gate", 0);
    GameObject* ball = ctx.Create("ball");
    ball->AddComponent<SphereCollider>()->SetIsTrigger(true);
    Body(ball)->SetIsKinematic(true);
    ball->AddComponent<ContactRecorder>();
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"gate<ball", "ball<gate"}));
}

TEST_F(TriggerContacts, TurningBothSidesSolidPartsThePair) {
    GameObject* gate = Gate("gate", 0);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body)->SetIsKinematic(true);
    Steps(1);
    ASSERT_EQ(Log().size(), 1u);
    gate->GetComponent<BoxCollider>()->SetIsTrigger(false);
    Steps(1);
    gate->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"gate<body", "gate<body"}));
}

TEST_F(TriggerContacts, OnlyEnabledComponentsAreTold) {
    GameObject* gate = Gate("gate", 0);
    auto* second = gate->AddComponent<ContactRecorder>();
    second->SetEnabled(false);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"gate<body"}));
}

TEST_F(TriggerContacts, ADestroyedVolumeTakesNoPartFromTheMomentOfTheRequest) {
    GameObject* gate = Gate("gate", 0);
    Destroy(gate);
    GameObject* body = Box("body", {0, 0, 0});
    Body(body);
    body->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_TRUE(Log().empty());
}

TEST_F(TriggerContacts, ScaleOfTheTransformSizesTheVolume) {
    GameObject* gate = Gate("gate", 3);
    gate->transform().SetLocalScale({4, 1, 1});  // now reaches from x = 1 to x = 5
    GameObject* body = Box("body", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    Body(body)->SetIsKinematic(true);
    Steps(1);
    EXPECT_TRUE(Log().empty());
    body->transform().SetPosition({0.9f, 0, 0});
    Steps(1);
    EXPECT_EQ(Log(), (Journal{"gate<body"}));
}

}  // namespace
