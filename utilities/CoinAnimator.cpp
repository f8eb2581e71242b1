/*
 * Runs the coin flights from template to arrival. OnAwake prepares the template and the spawn
 * area, then Start launches the first sequence. Each sequence is a coroutine that takes coins from
 * MakeCoin, places them and hands them to Fly, whose tween calls ShakeDestination by name on
 * arrival. Width and Height bound the random placement, while _delay and _amount are shared by the
 * sequences and the shake.
 */
#include "utilities/CoinAnimator.h"

#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <vector>

using namespace engine;

namespace TALVOR {

void CoinAnimator::Reflect(TypeBuilder& t) {
    t.Field("_coinImagePrefab", &CoinAnimator::_coinImagePrefab);
    t.Field("_canvas", &CoinAnimator::_canvas);
    t.Field("_destination", &CoinAnimator::_destination);
    t.Field("_origin", &CoinAnimator::_origin);
    t.Field("_customArea", &CoinAnimator::_customArea);
    t.Field("_coinSprite", &CoinAnimator::_coinSprite);
    t.Field("_coinSimulationType", &CoinAnimator::_coinSimulationType);
    t.Field("_useCustomArea", &CoinAnimator::_useCustomArea);
    t.Field("_usePrefab", &CoinAnimator::_usePrefab);
    t.Field("_useDefaultSize", &CoinAnimator::_useDefaultSize);
    t.Field("_shouldBeInsideTheArea", &CoinAnimator::_shouldBeInsideTheArea);
    t.Field("_size", &CoinAnimator::_size);
    t.Field("_shakeAmount", &CoinAnimator::_shakeAmount);
    t.Field("_amount", &CoinAnimator::_amount);
    t.Field("_delay", &CoinAnimator::_delay);
    t.Field("_timeToReachDestination", &CoinAnimator::_timeToReachDestination);
    t.Field("_ignoreTimeScale", &CoinAnimator::_ignoreTimeScale);
    t.Field("Width", &CoinAnimator::Width);
    t.Field("Height", &CoinAnimator::Height);
    t.Method("AnimateCoins", &CoinAnimator::AnimateCoins);
    // Fly names this method by string as its completion, so the two spellings must stay the same.
    t.Method("ShakeDestination", &CoinAnimator::ShakeDestination);
}

void CoinAnimator::OnAwake() {
    Singleton<CoinAnimator>::OnAwake();
    if (!_usePrefab) {
        BuildCoinTemplate();
    } else if (!_coinImagePrefab) {
        Log::Error("Coin Image Prefab is null.");
        SetEnabled(false);
        return;
    }
    // This check has to come before WorkOutSpawnArea, which dereferences _customArea whenever
    // _useCustomArea is on.
    if (_useCustomArea && !_customArea) {
        Log::Error("You want to use custom area but the area field is empty.");
        SetEnabled(false);
        return;
    }
    WorkOutSpawnArea();
}

// A missing sprite is logged but does not stop the build; the template then takes _size, since
// there is no picture to measure.
void CoinAnimator::BuildCoinTemplate() {
    if (!_coinSprite) Log::Error("Coin Sprite is empty.");
    GameObject* coin = CreateGameObject("CoinImage");
    // FindCanvas has not run yet, so a canvas left unset gives the template no parent here.
    // MakeCoin passes the parent for each copy.
    if (Transform* canvas = _canvas.Get()) coin->transform().SetParent(canvas, false);
    _coinImage = coin;
    auto* rect = coin->AddComponent<RectTransform>();
    auto* image = coin->AddComponent<Image>();
    image->sprite = _coinSprite;
    image->preserveAspect = true;
    rect->SetSizeDelta(_useDefaultSize && _coinSprite ? _coinSprite->size() : _size);
    rect->SetAnchoredPosition({0, 0});
    // Only its copies are ever shown. The engine has no hierarchy or save flags to set: scene
    // files are never written back, so nothing can store it.
    coin->SetActive(false);
}

// A canvas is required even with a custom area. If the canvas has no CanvasScaler and no custom
// area is used, Width and Height keep the values they had.
void CoinAnimator::WorkOutSpawnArea() {
    if (!_canvas && !FindCanvas()) {
        Log::Error("Please drag the main canvas of the scene to _canvas.");
        return;
    }
    if (_useCustomArea) {
        const Rect area = _customArea->rect();
        Width = area.width;
        Height = area.height;
    } else if (const auto* scaler = _canvas->GetComponent<CanvasScaler>()) {
        Width = scaler->referenceResolution().x;
        Height = scaler->referenceResolution().y;
    }
    if (_shouldBeInsideTheArea) {
        // The random placement spans +-half the area, so each edge moves in by a quarter coin.
        const Vector2 coin = CoinSize();
        Width -= coin.x / 2;
        Height -= coin.y / 2;
    }
}

bool CoinAnimator::FindCanvas() {
    // A scaler on this object wins over one found elsewhere in the scene.
    if (GetComponent<CanvasScaler>()) {
        _canvas = &transform();
    } else if (auto* scaler = FindObjectOfType<CanvasScaler>()) {
        _canvas = &scaler->transform();
    }
    return static_cast<bool>(_canvas);
}

Vector2 CoinAnimator::CoinSize() const {
    // A coin from a template file has no built rectangle to measure; its set size stands in.
    if (_useDefaultSize && _coinImage)
        if (const auto* rect = _coinImage->GetComponent<RectTransform>()) return rect->rect().size();
    return _size;
}

// A Width of 1080 gives offsets from -540 to 540 around the anchored centre.
float CoinAnimator::RandomX() const { return Random::RangeF(-Width / 2, Width / 2); }
float CoinAnimator::RandomY() const { return Random::RangeF(-Height / 2, Height / 2); }

void CoinAnimator::Start() {
    // Replaces whatever value the scene loaded, and must precede AnimateCoins because the
    // sequences copy _delay when they begin.
    _delay = 0.1f;
    AnimateCoins();
}

void CoinAnimator::AnimateCoins() {
    switch (_coinSimulationType) {
        case CoinSimulationType::Linear: StartCoroutine(AnimateCoinsInQueue()); break;
        case CoinSimulationType::Crowd: StartCoroutine(AnimateCoinsInCrowd()); break;
        case CoinSimulationType::Both: StartCoroutine(AnimateCoinsMixed()); break;
    }
}

// Callers must handle a null result; the sequences skip that coin but still wait out its turn.
GameObject* CoinAnimator::MakeCoin() {
    Transform* parent = _useCustomArea && _customArea ? &_customArea->transform() : _canvas.Get();
    GameObject* coin = nullptr;
    if (_usePrefab) {
        if (_coinImagePrefab) coin = Instantiate(*_coinImagePrefab, parent);
    } else if (_coinImage) {
        coin = Instantiate(*_coinImage, parent, false);
    }
    // The built template is inactive, so its copy has to be switched on.
    if (coin) coin->SetActive(true);
    return coin;
}

void CoinAnimator::PlaceAtRandom(GameObject& coin) const {
    if (auto* rect = coin.GetComponent<RectTransform>()) rect->SetAnchoredPosition({RandomX(), RandomY()});
}

void CoinAnimator::Fly(GameObject& coin, float delay) {
    // Without a destination no tween starts, so the coin stays visible where it was placed.
    if (!_destination) return;
    TweenArgs args;
    args.time = _timeToReachDestination;
    args.delay = delay;
    args.easing = Ease::Linear;
    args.loop = LoopType::None;
    args.space = Space::World;
    args.ignoreTimeScale = _ignoreTimeScale;
    args.onComplete = "ShakeDestination";
    // The coin travels as the completion's argument, while the call itself goes to this object,
    // which owns ShakeDestination.
    args.onCompleteParams = Ref<Object>(&coin);
    args.onCompleteTarget = &gameObject();
    Tween::MoveTo(coin, _destination->position(), args);
}

Coroutine CoinAnimator::AnimateCoinsInQueue() {
    // The local copy keeps the spacing of a running sequence even if _delay changes meanwhile.
    const float wait = _delay;
    for (int i = 0; i < _amount; ++i) {
        if (GameObject* coin = MakeCoin()) {
            if (_origin) coin->transform().SetPosition(_origin->position());
            Fly(*coin, 0);
        }
        co_await WaitForSeconds(wait);
    }
}

Coroutine CoinAnimator::AnimateCoinsInCrowd() {
    const float wait = _delay;
    // The coins wait here across several suspensions and may be destroyed in between, so they are
    // held as Refs and tested again before take-off.
    std::vector<Ref<GameObject>> coins;
    // A negative _amount cast straight to size_t would become a huge reservation.
    coins.reserve(static_cast<size_t>(std::max(_amount, 0)));
    for (int i = 0; i < _amount; ++i) {
        if (GameObject* coin = MakeCoin()) {
            PlaceAtRandom(*coin);
            coins.emplace_back(coin);
        }
        co_await WaitForSeconds(wait);
    }
    // Every coin, the last included, is followed by a wait: 10 coins at 0.1 s take about 1 s, and
    // this pause puts the common take-off at about 2 s.
    co_await WaitForSeconds(1.0);
    for (const Ref<GameObject>& coin : coins)
        if (coin) Fly(*coin, 0);
}

// Flights overlap: with a 0.1 s delay and a 0.2 s flight, a coin arrives about 0.3 s after it
// appears, while later ones are already out.
Coroutine CoinAnimator::AnimateCoinsMixed() {
    const float wait = _delay;
    for (int i = 0; i < _amount; ++i) {
        if (GameObject* coin = MakeCoin()) {
            PlaceAtRandom(*coin);
            Fly(*coin, _delay);
        }
        co_await WaitForSeconds(wait);
    }
}

void CoinAnimator::ShakeDestination(GameObject* obj) {
    // Hiding comes before the destination check, so an arrived coin disappears even if the
    // destination has gone.
    if (obj) obj->SetActive(false);
    if (!_destination) return;
    TweenArgs args;
    // The delay is divided among the coins: 0.1 s over 10 coins gives a shake of 0.01 s.
    args.time = _delay / static_cast<float>(_amount);
    Tween::ShakeScale(_destination->gameObject(), _shakeAmount, args);
}

}  // namespace TALVOR
