// DeveloperOverlays: shows the diagnostic overlays (the timer, the frame counter, the
// performance counter) only while developer mode is on, with the timer running while shown. It listens to the utility library's
// DeveloperOptions::OnSwitchedDevMode; the library knows nothing of it. Every run starts with
// developer mode off, so the overlays are hidden at creation.
#pragma once

#include "utilities/DeveloperOptions.h"

#include "engine/core/GameObject.h"

#include <vector>

class DeveloperOverlays : public engine::Component {
    ENGINE_COMPONENT(DeveloperOverlays, "DeveloperOverlays", engine::Component)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// The overlay objects shown in developer mode.
    std::vector<engine::Ref<engine::GameObject>> overlays;

    void Awake() override;
    void OnDestroy() override;

private:
    void Show(bool shown);

    TALVOR::StaticEvent<bool>::SubscriptionId subscription_ = 0;
};
