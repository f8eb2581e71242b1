/*
 * Moves the camera to the character's position plus the offset while following; with no character
 * it stays put.
 */
#include "game/player/MainCamera.h"

#include "game/player/Player.h"

#include "engine/core/ReflectionImpl.h"

void MainCamera::Reflect(engine::TypeBuilder& t) {
    t.Field("offset", &MainCamera::offset);
    t.Field("isFollow", &MainCamera::isFollow);
}

void MainCamera::LateUpdate() {
    if (!isFollow) return;
    if (Player* player = Player::Instance()) transform().SetPosition(player->transform().position() + offset);
}
