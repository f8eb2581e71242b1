// CoinAnimator: the coin-fly effect of the UI. Coin pictures appear, fly to a destination element
// and shake it as each one arrives, in one of three patterns (CoinSimulationType). It plays once
// when its scene starts; AnimateCoins plays it again. It never changes the coin balance.
//
// The coins are copies of a template: one the component builds at creation from `_coinSprite`
// (a hidden "CoinImage" object), or the `_coinImagePrefab` file when `_usePrefab` is on. They are
// placed under the canvas (or the custom area) and hidden, not destroyed, when they arrive.
#pragma once

#include "utilities/CoinSimulationType.h"
#include "utilities/Singleton.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {
class Prefab;
}

namespace TALVOR {

class CoinAnimator : public Singleton<CoinAnimator> {
    ENGINE_COMPONENT(CoinAnimator, "TALVOR.CoinAnimator", Singleton<CoinAnimator>)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// Width of the spawn area, canvas units; coins spawn within +-GetWidth()/2 of the parent's centre.
    float GetWidth() const { return Width; }
    /// Height of the spawn area, canvas units.
    float GetHeight() const { return Height; }

    /// Starts the sequence of `_coinSimulationType`. Calls do not cancel each other: each starts
    /// its own sequence.
    void AnimateCoins();

    void Start() override;

protected:
    void OnAwake() override;

private:
    void BuildCoinTemplate();
    void WorkOutSpawnArea();
    bool FindCanvas();
    engine::Vector2 CoinSize() const;
    float RandomX() const;
    float RandomY() const;

    engine::Coroutine AnimateCoinsInQueue();
    engine::Coroutine AnimateCoinsInCrowd();
    engine::Coroutine AnimateCoinsMixed();
    /// A shown copy of the template under the parent, or nullptr when there is no template.
    engine::GameObject* MakeCoin();
    void PlaceAtRandom(engine::GameObject& coin) const;
    /// Flies `coin` to where `_destination` is now; ShakeDestination follows its arrival.
    void Fly(engine::GameObject& coin, float delay);
    /// Completion of every flight: hides the coin and shakes the destination.
    void ShakeDestination(engine::GameObject* obj);

    std::shared_ptr<engine::Prefab> _coinImagePrefab;
    engine::Ref<engine::Transform> _canvas;
    engine::Ref<engine::Transform> _destination;
    engine::Ref<engine::Transform> _origin;
    engine::Ref<engine::RectTransform> _customArea;
    std::shared_ptr<engine::Sprite> _coinSprite;
    CoinSimulationType _coinSimulationType = CoinSimulationType::Crowd;
    bool _useCustomArea = false;
    bool _usePrefab = false;
    bool _useDefaultSize = false;
    bool _shouldBeInsideTheArea = false;
    engine::Vector2 _size{0, 0};
    engine::Vector3 _shakeAmount{0.125f, 0.125f, 0};
    int _amount = 10;
    /// Seconds between coins; also the flight delay of Both and part of the shake time.
    float _delay = 0.2f;
    /// Seconds of each flight.
    float _timeToReachDestination = 0.2f;
    bool _ignoreTimeScale = false;
    float Width = 0;
    float Height = 0;
    engine::Ref<engine::GameObject> _coinImage;
};

}  // namespace TALVOR
