/*
 * Forwards a component's queries to its owning object and its state changes to the current engine,
 * which sends the callbacks and runs the sequences. The accessors dereference the owner untested,
 * so they need an attached component.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // On an inactive object only the flag changes; Engine::Activate reads it later.
    if (!owner_ || !owner_->activeInHierarchy()) return;
    Engine& e = Engine::Current();
    if (value) e.Activate(*this);
    else e.Deactivate(*this, false);
}

void Component::StartCoroutine(Coroutine sequence) {
    // Returning here destroys the sequence's frame with the parameter, before any of its body has
    // run.
    if (!IsAlive() || !owner_ || !owner_->activeInHierarchy()) return;  // as a stopped sequence
    Engine& e = Engine::Current();
    e.coroutines().Start(*this, std::move(sequence), e.time());
}

void Component::StopAllCoroutines() { Engine::Current().coroutines().StopAll(*this); }

namespace internal {
void StartCoroutineOn(Component& c, Coroutine co) { c.StartCoroutine(std::move(co)); }
}  // namespace internal

}  // namespace engine
