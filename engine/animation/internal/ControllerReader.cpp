/*
 * Turns the JSON tree of a controller into an AnimatorController whose names are resolved to
 * indices. Read drives the passes in a fixed order: parameters first, then the names of all
 * states, then clips and transitions, so that the names used by transitions and conditions can
 * already be looked up. Entry readers return an empty optional for an entry they reject, and the
 * list readers drop it and go on. Missing members arrive as JSON null through Member, which is how
 * an absent member is told from a wrong one.
 */
#include "engine/animation/internal/ControllerReader.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/ReflectionImpl.h"

#include <algorithm>

namespace engine::internal {

using Json = nlohmann::json;

namespace {

/// A number that a float holds: larger ones would turn times and lengths infinite.
bool IsFloat(const Json& j) { return j.is_number() && internal::NumberFits<float>(j); }

// Takes exactly three numbers that fit a float; [1, 2] gives nullopt. The size test must come
// first, since indexing a const array past its end is undefined.
std::optional<Vector3> ReadVector3(const Json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const Json& n : j)
        if (!IsFloat(n)) return std::nullopt;
    return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

// Matching is exact and case-sensitive. A missing property arrives as null, fails the string test
// and is rejected like an unknown name.
std::optional<AnimatedProperty> ReadProperty(const Json& j) {
    if (!j.is_string()) return std::nullopt;
    const std::string s = j.get<std::string>();
    if (s == "position") return AnimatedProperty::Position;
    if (s == "rotation") return AnimatedProperty::Rotation;
    if (s == "scale") return AnimatedProperty::Scale;
    return std::nullopt;
}

// There are two kinds of empty result: an empty Value means the event has no argument, nullopt
// means the argument cannot be used. The integer test precedes the float one so that 2 stays an
// int while 2.5 becomes a float; an integer too large for int falls through to the float test.
std::optional<Value> ReadArgument(const Json& j) {
    if (j.is_null()) return Value{};
    if (j.is_boolean()) return Value{j.get<bool>()};
    if (j.is_number_integer() && internal::NumberFits<int>(j)) return Value{j.get<int>()};
    if (IsFloat(j)) return Value{j.get<float>()};
    if (j.is_string()) return Value{j.get<std::string>()};
    return std::nullopt;
}

// Gives a null value for a missing key, so an absent member reads the same as an explicit null.
// find returns end() on anything but an object, so a list entry that is a number or a string acts
// like an object without members. The result may refer into `object`, which must outlive it.
const Json& Member(const Json& object, const char* key) {
    static const Json none;
    const auto it = object.find(key);
    return it == object.end() ? none : *it;
}

/// The clip's length when the file gives none: its last key or event.
float LastMoment(const AnimationClip& clip) {
    // Starting at 0 keeps the length from being negative when the key times are. With a last key
    // at 0.5 and an event at 0.6 the result is 0.6.
    float last = 0;
    // back() needs a non-empty list in time order; ReadCurve rejects curves without keys and sorts
    // the rest.
    for (const AnimationCurve& c : clip.curves) last = std::max(last, c.keys.back().time);
    for (const AnimationEvent& e : clip.events) last = std::max(last, e.time);
    return last;
}

}  // namespace

void ControllerReader::Error(const std::string& place, const std::string& message) const {
    Log::Error("Animator controller " + source_ + ": " + (place.empty() ? "" : place + ": ") + message);
}

std::shared_ptr<AnimatorController> ControllerReader::Read(const Json& data) {
    if (!data.is_object()) {
        Error("", "expected an object with parameters and states");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    ReadParameters(Member(data, "parameters"), *c);
    const Json& states = Member(data, "states");
    ReadStateNames(states, *c);
    // Past this check index 0 is a valid state, which the initial defaultState relies on.
    if (c->states.empty()) {
        Error("", "no usable state");
        return nullptr;
    }
    ReadStateBodies(states, *c);
    c->anyStateTransitions = ReadTransitions(Member(data, "anyStateTransitions"), *c, "any state");
    ReadDefaultState(data, *c);
    return c;
}

// A missing list is no error: transitions can work with exit times alone.
void ControllerReader::ReadParameters(const Json& list, AnimatorController& c) {
    if (list.is_null()) return;
    if (!list.is_array()) return Error("parameters", "expected an array");
    for (const Json& p : list) {
        const Json& name = Member(p, "name");
        const Json& type = Member(p, "type");
        if (!name.is_string() || name.get<std::string>().empty()) {
            Error("parameters", "a parameter without a name");
            continue;
        }
        const std::string place = "parameter " + name.get<std::string>();
        // Only parameters already kept are searched, so an entry rejected for its type does not
        // block a later one of the same name.
        if (c.FindParameter(name.get<std::string>()) >= 0) {
            Error(place, "named twice");
            continue;
        }
        AnimatorParameter param;
        param.name = name.get<std::string>();
        if (type == "bool") param.type = AnimatorParameterType::Bool;
        else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
        else {
            Error(place, "type must be \"bool\" or \"trigger\"");
            continue;
        }
        const Json& initial = Member(p, "default");
        // A wrong default is logged but the parameter stays, with false, so conditions that name
        // it still resolve.
        if (initial.is_boolean()) param.defaultValue = initial.get<bool>();
        else if (!initial.is_null()) Error(place, "default must be true or false");
        c.parameters.push_back(std::move(param));
    }
}

// Adds states that hold nothing but a name, which fixes their indices before any transition is
// read; the first state can then lead to the last. Rejected entries take no index: for the names
// Idle, Idle, Bite, the state Bite gets index 1.
void ControllerReader::ReadStateNames(const Json& list, AnimatorController& c) {
    if (!list.is_array()) return Error("states", "expected an array");
    for (const Json& s : list) {
        const Json& name = Member(s, "name");
        AnimatorState state;
        if (name.is_string() && !name.get<std::string>().empty()) state.name = name.get<std::string>();
        if (state.name.empty()) Error("states", "a state without a name");
        else if (c.FindState(state.name) >= 0) Error("state " + state.name, "named twice");
        else c.states.push_back(std::move(state));
    }
}

// Walks the same list again and finds each state by name, because rejected entries make list
// positions and state indices differ. No state is added here, so the reference into c.states stays
// valid while its transitions are read.
void ControllerReader::ReadStateBodies(const Json& list, AnimatorController& c) {
    // A state named twice keeps its first entry.
    std::vector<bool> done(c.states.size(), false);
    for (const Json& s : list) {
        const Json& name = Member(s, "name");
        const int index = name.is_string() ? c.FindState(name.get<std::string>()) : -1;
        // Entries dropped by ReadStateNames were reported there, so they are passed over without
        // another line.
        if (index < 0 || done[static_cast<size_t>(index)]) continue;
        done[static_cast<size_t>(index)] = true;
        AnimatorState& state = c.states[static_cast<size_t>(index)];
        const std::string place = "state " + state.name;
        ReadClip(Member(s, "clip"), state.clip, place);
        state.transitions = ReadTransitions(Member(s, "transitions"), c, place);
    }
}

void ControllerReader::ReadDefaultState(const Json& data, AnimatorController& c) {
    const Json& name = Member(data, "defaultState");
    if (name.is_null()) return;
    const int index = name.is_string() ? c.FindState(name.get<std::string>()) : -1;
    if (index < 0) return Error("defaultState", "names no state; the first state is the default");
    c.defaultState = index;
}

// The order matters: curves and events are read before the length, which may be derived from them,
// and event times are limited last, once the length is known.
void ControllerReader::ReadClip(const Json& data, AnimationClip& clip, const std::string& place) {
    if (data.is_null()) return;  // a state that holds no motion
    if (!data.is_object()) return Error(place, "clip must be an object");
    const Json& loop = Member(data, "loop");
    // Anything but a JSON true, such as 1 or a missing member, means no loop, and no error is
    // logged.
    clip.loop = loop.is_boolean() && loop.get<bool>();
    const Json& curves = Member(data, "curves");
    if (curves.is_array()) {
        // The index in the place is the position in the file, not in clip.curves, so it still
        // points to the right entry after one was rejected.
        for (size_t i = 0; i < curves.size(); ++i)
            if (auto curve = ReadCurve(curves[i], place + ", curve " + std::to_string(i)))
                clip.curves.push_back(std::move(*curve));
    } else if (!curves.is_null()) {
        Error(place, "curves must be an array");
    }
    const Json& events = Member(data, "events");
    if (events.is_array()) {
        for (size_t i = 0; i < events.size(); ++i)
            if (auto event = ReadEvent(events[i], place + ", event " + std::to_string(i)))
                clip.events.push_back(std::move(*event));
    } else if (!events.is_null()) {
        Error(place, "events must be an array");
    }
    // Events at the same time keep their order in the file.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const Json& length = Member(data, "length");
    // A given 0 is accepted. A wrong length is logged and then derived as if it were missing.
    const bool lengthGiven = IsFloat(length) && length.get<float>() >= 0;
    if (!lengthGiven && !length.is_null()) Error(place, "length must be a number of seconds, not negative");
    clip.length = lengthGiven ? length.get<float>() : LastMoment(clip);
    // An event past a given length moves to the end: with length 1.0, one at 1.4 goes to 1.0.
    // Capping all times at one limit keeps them sorted.
    for (AnimationEvent& e : clip.events) e.time = std::min(e.time, clip.length);
}

// One bad key drops the whole curve, not just that key. A returned curve has at least one key and
// its keys are in time order.
std::optional<AnimationCurve> ControllerReader::ReadCurve(const Json& data, const std::string& place) {
    AnimationCurve curve;
    const Json& path = Member(data, "path");
    if (path.is_string()) curve.path = path.get<std::string>();
    else if (!path.is_null()) Error(place, "path must be a string");
    const auto property = ReadProperty(Member(data, "property"));
    if (!property) {
        Error(place, "property must be \"position\", \"rotation\" or \"scale\"");
        return std::nullopt;
    }
    curve.property = *property;
    const Json& keys = Member(data, "keys");
    if (!keys.is_array() || keys.empty()) {
        Error(place, "keys must be a non-empty array");
        return std::nullopt;
    }
    for (const Json& k : keys) {
        const Json& time = Member(k, "time");
        const auto value = ReadVector3(Member(k, "value"));
        if (!IsFloat(time) || !value) {
            Error(place, "a key needs a time and a value of three numbers");
            return std::nullopt;
        }
        curve.keys.push_back({time.get<float>(), *value});
    }
    // The file may list keys in any order; keys with equal times keep their relative order.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

std::optional<AnimationEvent> ControllerReader::ReadEvent(const Json& data, const std::string& place) {
    const Json& time = Member(data, "time");
    const Json& method = Member(data, "method");
    // The tests run left to right, so each get is reached only for a value of the right type; on
    // another type it would throw.
    if (!IsFloat(time) || time.get<float>() < 0 || !method.is_string() || method.get<std::string>().empty()) {
        Error(place, "an event needs a time (seconds, not negative) and a method name");
        return std::nullopt;
    }
    const auto argument = ReadArgument(Member(data, "argument"));
    // This tests the optional, not the Value inside it: an event without an argument passes with
    // an empty Value.
    if (!argument) {
        Error(place, "argument must be true, false, a number or a string");
        return std::nullopt;
    }
    return AnimationEvent{time.get<float>(), method.get<std::string>(), *argument};
}

// Serves both a state's own list and the any-state list; `place` tells them apart in error lines.
// Kept transitions stay in file order.
std::vector<AnimatorTransition> ControllerReader::ReadTransitions(const Json& list, const AnimatorController& c,
                                                                  const std::string& place) {
    std::vector<AnimatorTransition> out;
    if (list.is_null()) return out;
    if (!list.is_array()) {
        Error(place, "transitions must be an array");
        return out;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (auto t = ReadTransition(list[i], c, place + ", transition " + std::to_string(i))) out.push_back(std::move(*t));
    return out;
}

std::optional<AnimatorTransition> ControllerReader::ReadTransition(const Json& data, const AnimatorController& c,
                                                                   const std::string& place) {
    AnimatorTransition t;
    const Json& to = Member(data, "to");
    t.target = to.is_string() ? c.FindState(to.get<std::string>()) : -1;
    if (t.target < 0) {
        Error(place, "\"to\" names no state");
        return std::nullopt;
    }
    const Json& conditions = Member(data, "conditions");
    if (conditions.is_array()) {
        for (const Json& cond : conditions) {
            auto condition = ReadCondition(cond, c, place);
            // One bad condition drops the transition, because without that condition it could fire
            // in cases the file excludes.
            if (!condition) return std::nullopt;
            t.conditions.push_back(*condition);
        }
    } else if (!conditions.is_null()) {
        Error(place, "conditions must be an array");
        return std::nullopt;
    }
    const Json& exitTime = Member(data, "exitTime");
    if (IsFloat(exitTime)) t.exitTime = exitTime.get<float>();
    else if (!exitTime.is_null()) Error(place, "exitTime must be a number");
    // Tested after both members are read, so it also catches an empty conditions array and an
    // exitTime that was just refused.
    if (t.conditions.empty() && !t.exitTime) {
        Error(place, "a transition needs a condition or an exit time");
        return std::nullopt;
    }
    const Json& duration = Member(data, "duration");
    // A wrong duration costs only the blend: the transition stays and cuts, with the default of 0.
    if (IsFloat(duration) && duration.get<float>() >= 0) t.duration = duration.get<float>();
    else if (!duration.is_null()) Error(place, "duration must be a number of seconds, not negative");
    return t;
}

std::optional<AnimatorCondition> ControllerReader::ReadCondition(const Json& data, const AnimatorController& c,
                                                                 const std::string& place) {
    const Json& name = Member(data, "parameter");
    const int index = name.is_string() ? c.FindParameter(name.get<std::string>()) : -1;
    if (index < 0) {
        Error(place, "a condition names no parameter");
        return std::nullopt;
    }
    AnimatorCondition condition{index, true};
    // A trigger returns here with true, whatever value the file gives; a bool must state its
    // value, and leaving it out is an error.
    if (c.parameters[static_cast<size_t>(index)].type == AnimatorParameterType::Trigger) return condition;
    const Json& value = Member(data, "value");
    if (!value.is_boolean()) {
        Error(place, "the condition on " + name.get<std::string>() + " needs a value of true or false");
        return std::nullopt;
    }
    condition.value = value.get<bool>();
    return condition;
}

}  // namespace engine::internal
