#include "game/services/DeveloperOverlays.h"

#include "utilities/Timer.h"

#include "engine/core/ReflectionImpl.h"

using namespace engine;

void DeveloperOverlays::Reflect(TypeBuilder& t) { t.Field("overlays", &DeveloperOverlays::overlays); }

void DeveloperOverlays::Awake() {
    Show(false);
    // The event outlives the scene; the handler holds a reference that reads empty once this
    // component is gone, in case a switch comes between its destruction and the unsubscription.
    const Ref<DeveloperOverlays> self = this;
    subscription_ = TALVOR::DeveloperOptions::OnSwitchedDevMode.Subscribe([self](bool on) {
        if (DeveloperOverlays* overlays = self.Get()) overlays->Show(on);
    });
}

void DeveloperOverlays::OnDestroy() { TALVOR::DeveloperOptions::OnSwitchedDevMode.Unsubscribe(subscription_); }

void DeveloperOverlays::Show(bool shown) {
    for (const Ref<GameObject>& overlay : overlays) {
        GameObject* go = overlay.Get();
        if (!go) continue;
        go->SetActive(shown);
        // The timer stands still from its creation (which may come with this first showing) until resumed.
        if (auto* clock = go->GetComponent<TALVOR::Timer>(); clock && shown) clock->ResumeTimer();
    }
}
