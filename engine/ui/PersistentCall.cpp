#include "engine/ui/PersistentCall.h"

#include "engine/core/Log.h"
#include "engine/core/Messages.h"
#include "engine/core/ReflectionImpl.h"

namespace engine {

void PersistentCall::Reflect(TypeBuilder& t) {
    t.Field("target", &PersistentCall::target);
    t.Field("method", &PersistentCall::method);
    t.Field("argument", &PersistentCall::argument);
}

void InvokeCalls(const std::vector<PersistentCall>& calls, const Component& source, std::string_view eventName) {
    // A called method may change the list or destroy its owner; the calls of this event still run.
    const std::vector<PersistentCall> pending = calls;
    const std::string sourceName = source.name();
    for (const PersistentCall& call : pending) {
        GameObject* target = call.target.Get();
        if (!target) {
            Log::Error(fmt::format("{}: the {} call to {} has no target object.", sourceName, eventName, call.method));
            continue;
        }
        SendMessage(*target, call.method, call.argument);
    }
}

}  // namespace engine
