/*
 * Finds the managers and the named objects together when a new game manager appears, then answers
 * from the kept references.
 */
#include "SceneLookup.h"

#include "engine/core/GameObject.h"

#include <algorithm>

bool SceneLookup::Refresh() {
    // While this reference resolves, the scene is still the known one and the costly search is
    // skipped.
    if (gameManager_) return false;
    GameManager* gm = engine::FindObjectOfType<GameManager>();
    if (!gm) return false;
    gameManager_ = gm;
    player_ = engine::FindObjectOfType<Player>();
    orders_ = engine::FindObjectOfType<ChallangeManager>();
    named_.clear();
    engine::ForEachLoadedObject([this](engine::GameObject& go) {
        if (std::find(names_.begin(), names_.end(), go.name()) != names_.end()) named_[go.name()].emplace_back(&go);
    });
    return true;
}

engine::GameObject* SceneLookup::Active(const std::string& name) const {
    const auto it = named_.find(name);
    if (it == named_.end()) return nullptr;
    // Activity is tested at each call, so an object switched on after the refresh is found too.
    for (const auto& ref : it->second)
        if (engine::GameObject* go = ref.Get(); go && go->activeInHierarchy()) return go;
    return nullptr;
}
