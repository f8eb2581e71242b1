// Test components for the core: a recorder of lifecycle steps, and a component with fields
// of every kind the scene loader reads.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"

#include <string>
#include <vector>

namespace core_test {

/// Every lifecycle step of every recorder, in call order, as "name:Step".
std::vector<std::string>& Journal();

class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder, "Recorder", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    void Ping() { Note("Ping"); }
    void Take(float v) { Note("Take " + std::to_string(v)); }
    void Flag(bool v) { Note(v ? "Flag on" : "Flag off"); }

    int value = 0;

private:
    void Note(const std::string& step) { Journal().push_back(gameObject().name() + ":" + step); }
};

enum class Kind : int { A = 0, B = 1, C = 2 };

struct Line {
    ENGINE_RECORD(Line, "Line");
    Kind kind = Kind::A;
    int count = 0;
};

/// Holds one field of each kind, to check reading and copying.
class Holder : public engine::Component {
    ENGINE_COMPONENT(Holder, "Holder", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    float speed = 0;
    int number = 0;
    bool flag = false;
    std::string label;
    Kind kind = Kind::A;
    engine::Vector3 offset{0, 0, 0};
    engine::Color tint;
    std::vector<Line> lines;
    std::vector<int> numbers;
    engine::Ref<engine::GameObject> other;
    engine::Ref<engine::Transform> otherTransform;
    engine::Ref<Recorder> recorder;
    std::vector<engine::Ref<engine::GameObject>> many;
};

void RegisterTestTypes();

}  // namespace core_test
