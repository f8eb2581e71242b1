// PersistentCall: a method called by name on a target object when a UI event happens (a
// button's click), bound in the scene. Calls go through SendMessage, so a name that is not
// found, or an argument of the wrong type, is an error line and the next call still runs.
//
// In scene files: {"target": 12, "method": "MuteToggle", "argument": true}. The argument is
// optional and written as the JSON value itself:
// true/false, an integer, a number with a fraction or a string (null or absent: the method
// takes no argument).
#pragma once

#include "engine/core/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct PersistentCall {
    ENGINE_RECORD(PersistentCall, "PersistentCall");

    Ref<GameObject> target;
    std::string method;
    Value argument;
};

/// Runs the calls in order. `source` and `eventName` ("onClick") name the event in error lines.
void InvokeCalls(const std::vector<PersistentCall>& calls, const Component& source, std::string_view eventName);

}  // namespace engine
