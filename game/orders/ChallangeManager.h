// ChallangeManager: the order of the level in play. It fills the order panel, counts collected
// ingredients up and lost ones down, ticks lines off, and plays the order panel's four-second
// start sequence that opens every run.
#pragma once

#include "game/orders/Challange.h"
#include "utilities/Singleton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <vector>

class ChallangeManager : public TALVOR::Singleton<ChallangeManager> {
    ENGINE_COMPONENT(ChallangeManager, "ChallangeManager", TALVOR::Singleton<ChallangeManager>)
public:
    static void Reflect(engine::TypeBuilder& t);

    /// One order per level index.
    std::vector<Challanges> _Challanges;
    std::vector<engine::Ref<engine::Text>> challangesText;
    std::vector<engine::Ref<engine::GameObject>> checks;
    std::vector<bool> isChecked;
    engine::Ref<engine::Image> orderImage1, orderImage2, orderImage3;
    engine::Ref<engine::Image> challangeImage1, challangeImage2, challangeImage3;
    engine::Ref<engine::Image> orderImagePrefab;
    std::vector<engine::Ref<engine::Text>> quantity;
    int totalChanllange = 0;
    engine::Ref<engine::GameObject> menuPanel;

    void Start() override;
    void OnCollectIngredient(IngredientType it);
    void ReduceIngredient(IngredientType it);
    /// The start of the run: the order flies into the game view, then the character runs.
    void OnTapToStart();
    /// The order of the level in play, or nullptr (with an error line) when there is none.
    std::vector<Challange>* CurrentOrder();

private:
    engine::Coroutine OnMove(int index);
    engine::Coroutine Move(engine::Ref<engine::GameObject> go, int index);
    engine::Coroutine HideMenuPanel();

    engine::Image* OrderImage(int index) const;
    engine::Image* ChallangeImage(int index) const;
    void SetCounter(size_t line, const Challange& c);
    void CompleteLine(size_t line);
    template <class T>
    T* Entry(const std::vector<engine::Ref<T>>& list, size_t i, const char* what) const;
};
