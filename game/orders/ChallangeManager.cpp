/*
 * Keeps the count of the current level's order and runs the sequence that opens a run.
 * CurrentOrder picks the order by GameManager's level index, so that index must be settled before
 * Start fills the labels and pictures. OnCollectIngredient and ReduceIngredient then move the
 * counts up and down until a line is complete and locked by isChecked. OnTapToStart launches
 * coroutines that overlap in time: OnMove makes copies of each order picture, Move flies them to
 * their counters, and HideMenuPanel clears the panel, moves the camera and lets the player go.
 */
#include "game/orders/ChallangeManager.h"

#include "game/flow/GameManager.h"
#include "game/orders/OrderLimits.h"
#include "game/player/MainCamera.h"
#include "game/player/Player.h"
#include "game/ui/AudioManager.h"
#include "game/ui/UIManager.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/tween/Tween.h"

using namespace engine;

void Challange::Reflect(TypeBuilder& t) {
    t.Field("_IngredientType", &Challange::_IngredientType);
    t.Field("count", &Challange::count);
    t.Field("totalCount", &Challange::totalCount);
}

void Challanges::Reflect(TypeBuilder& t) { t.Field("_Challange", &Challanges::_Challange); }

namespace {
const Vector3 kPunch{1.25f, 1.25f, 0};

std::string CounterText(const Challange& c) { return std::to_string(c.count) + "/" + std::to_string(c.totalCount); }

// Activates the slot around the picture, not the picture itself.
void ShowParentOf(Image* image) {
    if (!image) return;
    if (Transform* slot = image->transform().parent()) slot->gameObject().SetActive(true);
}
}  // namespace

void ChallangeManager::Reflect(TypeBuilder& t) {
    t.Field("_Challanges", &ChallangeManager::_Challanges);
    t.Field("challangesText", &ChallangeManager::challangesText);
    t.Field("checks", &ChallangeManager::checks);
    t.Field("isChecked", &ChallangeManager::isChecked);
    t.Field("orderImage1", &ChallangeManager::orderImage1);
    t.Field("orderImage2", &ChallangeManager::orderImage2);
    t.Field("orderImage3", &ChallangeManager::orderImage3);
    t.Field("challangeImage1", &ChallangeManager::challangeImage1);
    t.Field("challangeImage2", &ChallangeManager::challangeImage2);
    t.Field("challangeImage3", &ChallangeManager::challangeImage3);
    t.Field("orderImagePrefab", &ChallangeManager::orderImagePrefab);
    t.Field("quantity", &ChallangeManager::quantity);
    t.Field("menuPanel", &ChallangeManager::menuPanel);
    t.Method("OnTapToStart", &ChallangeManager::OnTapToStart);
}

// Looks up a reference set in the scene. A short list or an empty entry is logged and gives null,
// which callers skip, so counting goes on even when a label is missing.
template <class T>
T* ChallangeManager::Entry(const std::vector<Ref<T>>& list, size_t i, const char* what) const {
    if (i < list.size() && list[i]) return list[i].Get();
    Log::Error(fmt::format("ChallangeManager: there is no {} for order line {}.", what, i));
    return nullptr;
}

// Returns a pointer into _Challanges, so callers change the counts in place; it holds only while
// those lists are not resized. Without a GameManager, level 0 is used.
std::vector<Challange>* ChallangeManager::CurrentOrder() {
    GameManager* gm = GameManager::Instance();
    const int level = gm ? gm->levelManager : 0;
    if (level < 0 || level >= static_cast<int>(_Challanges.size())) {
        Log::Error(fmt::format("ChallangeManager: there is no order for level index {}.", level));
        return nullptr;
    }
    return &_Challanges[static_cast<size_t>(level)]._Challange;
}

// kMaxOrderLines must not exceed the three pictures listed here, or the index would run past the
// array; the same holds for ChallangeImage.
Image* ChallangeManager::OrderImage(int index) const {
    const Ref<Image>* images[] = {&orderImage1, &orderImage2, &orderImage3};
    return index >= 0 && index < kMaxOrderLines ? images[index]->Get() : nullptr;
}

Image* ChallangeManager::ChallangeImage(int index) const {
    const Ref<Image>* images[] = {&challangeImage1, &challangeImage2, &challangeImage3};
    return index >= 0 && index < kMaxOrderLines ? images[index]->Get() : nullptr;
}

void ChallangeManager::SetCounter(size_t line, const Challange& c) {
    if (Text* text = Entry(challangesText, line, "counter")) text->text = CounterText(c);
}

void ChallangeManager::Start() {
    std::vector<Challange>* order = CurrentOrder();
    if (!order) return;
    const int n = static_cast<int>(order->size());
    totalChanllange = n;
    // Only ever grows the list, so flags set in the scene are kept. CompleteLine and
    // ReduceIngredient need one flag per line.
    if (isChecked.size() < order->size()) isChecked.resize(order->size(), false);
    const UIManager* ui = UIManager::Instance();
    for (int i = 0; i < n; ++i) {
        const Challange& line = (*order)[static_cast<size_t>(i)];
        SetCounter(static_cast<size_t>(i), line);
        if (Text* q = Entry(quantity, static_cast<size_t>(i), "quantity label")) q->text = std::to_string(line.totalCount);
        // An order with too many lines still gets its counters and quantities, but no pictures at
        // all.
        if (n > kMaxOrderLines) continue;
        Image* picture = OrderImage(i);
        // The ingredient type's number is the index into ingredientSprites, so that list must
        // follow the enum's order. A negative number would become a huge size_t and be refused
        // below.
        const auto kind = static_cast<size_t>(line._IngredientType);
        if (!picture || !ui || kind >= ui->ingredientSprites.size()) {
            Log::Error(fmt::format("ChallangeManager: order line {} has no picture.", i));
            continue;
        }
        picture->sprite = ui->ingredientSprites[kind];
        ShowParentOf(picture);
    }
}

// Every unfinished line of this type counts the piece, so two lines wanting the same type both
// advance. Full lines are skipped, which keeps a line from being completed twice.
void ChallangeManager::OnCollectIngredient(IngredientType it) {
    std::vector<Challange>* order = CurrentOrder();
    if (!order) return;
    for (size_t i = 0; i < order->size(); ++i) {
        Challange& c = (*order)[i];
        if (c._IngredientType != it || c.count >= c.totalCount) continue;
        c.count++;
        SetCounter(i, c);
        if (c.count == c.totalCount) CompleteLine(i);
    }
}

void ChallangeManager::CompleteLine(size_t line) {
    // The counter is hidden only when there is a check mark to take its place. The line is locked
    // and the sound played either way.
    if (GameObject* check = Entry(checks, line, "check mark")) {
        check->SetActive(true);
        if (Text* text = Entry(challangesText, line, "counter")) text->gameObject().SetActive(false);
        if (Transform* slot = check->transform().parent())
            Tween::PunchScale(slot->gameObject(), kPunch, {.time = 0.25f});
    }
    if (line < isChecked.size()) isChecked[line] = true;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("ChallangeComplete");
}

// Completed lines keep their count. Open ones have no lower limit: losing a piece at 0/2 shows
// -1/2, and the line then needs three more.
void ChallangeManager::ReduceIngredient(IngredientType it) {
    std::vector<Challange>* order = CurrentOrder();
    if (!order) return;
    for (size_t i = 0; i < order->size(); ++i) {
        Challange& c = (*order)[i];
        if (c._IngredientType != it || (i < isChecked.size() && isChecked[i])) continue;
        c.count--;
        SetCounter(i, c);
    }
}

// ---- the start sequence ----------------------------------------------------------------------

void ChallangeManager::OnTapToStart() {
    Player* player = Player::Instance();
    if (player && player->_Animator) player->_Animator->SetTrigger("WatchUp");
    const std::vector<Challange>* order = CurrentOrder();
    const int n = order ? static_cast<int>(order->size()) : 0;
    // An order that is empty or too long skips the flying pictures, but HideMenuPanel below must
    // still run, since it is what sets the player moving.
    if (n >= 1 && n <= kMaxOrderLines) {
        for (int i = 0; i < n; ++i) {
            StartCoroutine(OnMove(i));
            ShowParentOf(ChallangeImage(i));
        }
    }
    StartCoroutine(HideMenuPanel());
    if (AudioManager* audio = AudioManager::Instance()) audio->Play("Fill");
}

// Sends one copy per wanted piece, 0.25 s apart: a totalCount of 3 launches at 0, 0.25 and 0.5 s.
// The counter appears after the first wait.
Coroutine ChallangeManager::OnMove(int index) {
    Image* panelPicture = OrderImage(index);
    std::vector<Challange>* order = CurrentOrder();
    if (!panelPicture || !order || index >= static_cast<int>(order->size()) || !orderImagePrefab) co_return;
    const Ref<Image> source = panelPicture;
    const Ref<Text> counter = Entry(challangesText, static_cast<size_t>(index), "counter");
    for (int k = 0; k < (*order)[static_cast<size_t>(index)].totalCount; ++k) {
        // Tested on every pass, because the objects can be destroyed during the wait.
        if (!source || !orderImagePrefab) co_return;
        GameObject* copy = Instantiate(orderImagePrefab->gameObject(), &source->transform());
        copy->transform().SetPosition(source->transform().position());
        if (auto* image = copy->GetComponent<Image>()) image->sprite = source->sprite;
        StartCoroutine(Move(copy, index));
        co_await WaitForSeconds(0.25);
        if (counter) counter->gameObject().SetActive(true);
    }
}

// The copy flies for 1 s, the target then takes its picture, and the copy is removed at 2 s. That
// last step does not depend on the target, so no copy is left behind if the target has gone.
Coroutine ChallangeManager::Move(Ref<GameObject> go, int index) {
    const Ref<Image> from = OrderImage(index);
    const Ref<Image> to = ChallangeImage(index);
    if (!go || !from || !to) co_return;
    Tween::MoveTo(*go, to->transform().position(), {.time = 1});
    Tween::ScaleTo(*go, Vector3(0.7f), {.time = 1});
    co_await WaitForSeconds(1.0);
    if (to && from) {
        to->sprite = from->sprite;
        to->gameObject().SetActive(true);
        Tween::PunchScale(to->gameObject(), kPunch, {.time = 0.25f});
    }
    co_await WaitForSeconds(1.0);
    if (go) Destroy(go.Get());
}

// From the tap, the panel shrinks from 1.5 to 2 s, the head moves from 1.65 to 2.4 s, the camera
// travels from 2 to 4 s, and the panel is switched off at 2.5 s. At 4 s following, the interface
// and the player's speed are turned on together.
Coroutine ChallangeManager::HideMenuPanel() {
    co_await WaitForSeconds(1.5);
    Player* player = Player::Instance();
    const Ref<GameObject> head = player && player->_Animator ? &player->_Animator->gameObject() : nullptr;
    if (menuPanel) Tween::ScaleTo(*menuPanel, Vector3(0.0f), {.time = 0.5f});
    if (head) {
        Tween::MoveTo(*head, {0, -6.21f, 10.29f},
                      {.time = 0.75f, .delay = 0.15f, .space = Space::Local, .axes = Axes::Y | Axes::Z});
        Tween::ScaleTo(*head, {3.582651f, 5.29025f, 35.15323f}, {.time = 0.75f, .delay = 0.15f});
    }
    co_await WaitForSeconds(0.5);
    // The 2 s of this move equal the two waits that follow (0.5 + 1.5). Change them together, or
    // isFollow would be set while the tween still moves the camera.
    if (MainCamera* cam = MainCamera::Instance())
        Tween::MoveTo(cam->gameObject(), {0, 12.2f, -8.430767f}, {.time = 2});
    co_await WaitForSeconds(0.5);
    if (menuPanel) menuPanel->SetActive(false);
    co_await WaitForSeconds(1.5);
    if (MainCamera* cam = MainCamera::Instance()) cam->isFollow = true;
    if (UIManager* ui = UIManager::Instance()) ui->OnTapToStart();
    if (Player* p = Player::Instance()) p->speed = p->defaultSpeed;
}
