/*
 * Gives a hazard hit its shake and haptic; a missing singleton skips only its own half.
 */
#include "game/hazards/HazardShake.h"

#include "game/ui/AudioManager.h"

#include "engine/shake/CameraShaker.h"

void PlayHazardHit() {
    if (engine::CameraShaker* shaker = engine::CameraShaker::Instance()) shaker->ShakeOnce(5.0f, 7.5f, 0.0f, 0.75f);
    if (AudioManager* audio = AudioManager::Instance()) audio->OnVibrate(HapticType::MediumImpact);
}
