// The bare floors of this machine, built on the libraries alone and none of the game's code:
// the scene file parsed by nlohmann-json into a tree, and a Bullet world like a level's (a track
// of fixed boxes, a dynamic body sliding along it) stepped once. scripts/bench-check.sh runs
// them beside the whole-game bench and reads how much slower than usual they run as the load on
// the machine, so that the game's figures are judged against their aims on the machine as it is.
#include "engine/core/ContentFile.h"

#include <btBulletDynamicsCommon.h>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace {

void BM_SceneFileParse(benchmark::State& state) {
    std::ifstream in(engine::BuiltInContentDir() / "scenes" / "main.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string scene = text.str();
    if (scene.empty()) {
        state.SkipWithError("the scene file cannot be read");
        return;
    }
    for (auto _ : state) {
        nlohmann::json tree = nlohmann::json::parse(scene, nullptr, false);
        benchmark::DoNotOptimize(tree);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(scene.size()));
}
BENCHMARK(BM_SceneFileParse)->Unit(benchmark::kMillisecond);

/// A level's track in Bullet: a floor, and boxes along it every few units, with a box that slides
/// down the track across them.
struct BareTrack {
    static constexpr int BOXES = 300;
    static constexpr float SPACING = 2.0f;

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floorShape{btVector3(3, 0.5f, BOXES * SPACING / 2)};
    btBoxShape boxShape{btVector3(0.3f, 0.3f, 0.3f)};
    std::vector<std::unique_ptr<btCollisionObject>> fixed;
    std::unique_ptr<btRigidBody> runner;
    std::unique_ptr<btDefaultMotionState> runnerMotion;

    BareTrack() {
        AddFixed(floorShape, btVector3(0, -0.5f, BOXES * SPACING / 2));
        for (int i = 0; i < BOXES; ++i)
            AddFixed(boxShape, btVector3(static_cast<float>(i % 3 - 1), 0.3f, static_cast<float>(i) * SPACING));
        btVector3 inertia;
        boxShape.calculateLocalInertia(1, inertia);
        runnerMotion = std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)));
        runner = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, runnerMotion.get(), &boxShape, inertia));
        runner->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(runner.get());
    }
    ~BareTrack() {
        world.removeRigidBody(runner.get());
        for (auto& f : fixed) world.removeCollisionObject(f.get());
    }
    BareTrack(const BareTrack&) = delete;
    BareTrack& operator=(const BareTrack&) = delete;

    void AddFixed(btCollisionShape& shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(&shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        fixed.push_back(std::move(object));
    }
};

void BM_BareBulletStep(benchmark::State& state) {
    BareTrack track;
    int step = 0;
    for (auto _ : state) {
        // Back to the start at the end of the track, so that every step has the same company.
        if (step++ % 600 == 0) {
            track.runner->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.3f, 0)));
            track.runner->setLinearVelocity(btVector3(0.5f, 0, 10));
        }
        track.world.stepSimulation(1.0f / 60.0f, 0, 1.0f / 60.0f);
    }
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

}  // namespace
