/*
 * Describes the test components to the engine's reflection, so that scene files can name their
 * types and fields, and keeps the journal that recorders write their steps to. RegisterTestTypes
 * has to run before a scene that names these components is loaded.
 */
#include "Recorder.h"

#include "engine/core/ReflectionImpl.h"

namespace core_test {

void Line::Reflect(engine::TypeBuilder& t) {
    t.Field("kind", &Line::kind);
    t.Field("count", &Line::count);
}

// One list for the whole process, built on the first call. Steps pile up across scenes and
// contexts until someone clears it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Reflect(engine::TypeBuilder& t) {
    t.Field("value", &Recorder::value);
    t.Method("Ping", &Recorder::Ping);
    t.Method("Take", &Recorder::Take);
    t.Method("Flag", &Recorder::Flag);
}

// The strings are the keys a scene file uses under "fields"; a key not listed here is reported as
// an unknown field.
void Holder::Reflect(engine::TypeBuilder& t) {
    t.Field("speed", &Holder::speed);
    t.Field("number", &Holder::number);
    t.Field("flag", &Holder::flag);
    t.Field("label", &Holder::label);
    t.Field("kind", &Holder::kind);
    t.Field("offset", &Holder::offset);
    t.Field("tint", &Holder::tint);
    t.Field("lines", &Holder::lines);
    t.Field("numbers", &Holder::numbers);
    t.Field("other", &Holder::other);
    t.Field("otherTransform", &Holder::otherTransform);
    t.Field("recorder", &Holder::recorder);
    t.Field("many", &Holder::many);
}

void RegisterTestTypes() { engine::RegisterTypes<Recorder, Holder>(); }

}  // namespace core_test
