// Per-level content: orders, voices and the unlocked ingredients.
#include "app/check/Rules.h"

#include "game/orders/OrderLimits.h"
#include "game/player/IngredientType.h"
#include "game/ui/UnlockPanel.h"

#include <fmt/format.h>

#include <algorithm>

namespace check {

namespace {

// Held as size_t so that it can be compared with vector sizes, and passed to std::min beside one,
// without a cast.
constexpr size_t MAX_ORDER_LINES = kMaxOrderLines;

// The number of lines and the lines themselves are judged separately. An order that is too long
// still has its surplus lines checked, and one line can be reported both for its count and for its
// kind. Line and level numbers in the messages count from 0.
void CheckOrderLines(const std::vector<Challange>& lines, int levelIndex, const std::string& manager, Findings& out) {
    if (lines.empty() || lines.size() > MAX_ORDER_LINES)
        out.push_back({manager, fmt::format("the order of level index {} has {} lines; an order has 1 to {}",
                                            levelIndex, lines.size(), MAX_ORDER_LINES)});
    for (size_t j = 0; j < lines.size(); ++j) {
        const Challange& line = lines[j];
        if (line.totalCount < 1)
            out.push_back({manager, fmt::format("line {} of the order of level index {} wants {}; it wants at least 1",
                                                j, levelIndex, line.totalCount)});
        // An enum can hold a number that none of its names stands for, so the range is tested on
        // the plain int. With 5 kinds, 4 would pass while 5 and -1 would be reported.
        const int kind = static_cast<int>(line._IngredientType);
        if (kind < 0 || kind >= kIngredientTypeCount)
            out.push_back(
                {manager, fmt::format("line {} of the order of level index {} has kind {}; the kinds are 0 to {}", j,
                                      levelIndex, kind, kIngredientTypeCount - 1)});
    }
}

template <class T>
void CheckLineArray(const std::vector<T>& entries, const char* field, size_t longest, const std::string& manager,
                    Findings& out) {
    // An array that is too short ends the check, which keeps the loop below within bounds. Longer
    // arrays are accepted, and a longest of 0 accepts even an empty one.
    if (entries.size() < longest) {
        out.push_back({manager, fmt::format("ChallangeManager.{} has {} entries; the longest order has {} lines", field,
                                            entries.size(), longest)});
        return;
    }
    // For bool the loop is dropped at compile time: false is a proper value there, not a sign of
    // an unset entry. For the other element types an entry that tests false is an unset reference.
    if constexpr (!std::is_same_v<T, bool>)
        for (size_t j = 0; j < longest; ++j)
            if (!entries[j]) out.push_back({manager, fmt::format("ChallangeManager.{}[{}] is not set", field, j)});
}

/// An array of the file that needs a usable entry for each of the first `needed` indices.
void CheckFileArray(const FileComponent& component, const char* field, int needed, const char* entryName,
                    bool (*usable)(const Json&), Findings& out) {
    const Json& entries = FieldOf(component.fields, field);
    // A field that is absent or not an array counts as 0 entries, so it is reported as too short
    // and the loop below does not run.
    const int count = entries.is_array() ? static_cast<int>(entries.size()) : 0;
    if (count < needed)
        out.push_back(
            {component.objectName, fmt::format("UIManager.{} holds {} entries; level indices 0 to {} need one each",
                                               field, count, needed - 1)});
    // Looks at no more entries than exist or are needed. With 5 entries where 7 are needed, 0 to 4
    // are tested for content and the finding above covers the missing two.
    for (int i = 0; i < std::min(count, needed); ++i)
        if (!usable(entries[static_cast<size_t>(i)]))
            out.push_back({component.objectName, fmt::format("UIManager.{}[{}] holds no {}", field, i, entryName)});
}

/// A non-empty string: a name, or the path of a picture (the loader reports one it cannot read).
bool IsName(const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }

}  // namespace

// Goes through the orders first, because the length that the four line arrays must have comes from
// the longest order in use.
Findings CheckOrders(const CheckedScene& scene) {
    if (!scene.orders) return {};
    const std::string manager = PathOf(scene.orders->gameObject());
    const std::vector<Challanges>& orders = scene.orders->_Challanges;
    Findings out;
    if (orders.size() < static_cast<size_t>(scene.levelCount()))
        out.push_back({manager, fmt::format("ChallangeManager._Challanges holds {} orders for {} levels; every level "
                                            "index needs one",
                                            orders.size(), scene.levelCount())});
    size_t longest = 0;
    // Orders past the last level are left out, both from the checks and from the longest length.
    for (int i = 0; i < std::min(static_cast<int>(orders.size()), scene.levelCount()); ++i) {
        const auto& lines = orders[static_cast<size_t>(i)]._Challange;
        CheckOrderLines(lines, i, manager, out);
        // Orders of 1, 3 and 2 lines give 3. The cap keeps an order over the limit, already
        // reported by CheckOrderLines, from also demanding longer arrays than a valid order could
        // use.
        longest = std::max(longest, std::min(lines.size(), MAX_ORDER_LINES));
    }
    CheckLineArray(scene.orders->challangesText, "challangesText", longest, manager, out);
    CheckLineArray(scene.orders->checks, "checks", longest, manager, out);
    CheckLineArray(scene.orders->isChecked, "isChecked", longest, manager, out);
    CheckLineArray(scene.orders->quantity, "quantity", longest, manager, out);
    return out;
}

// A single finding covers the whole gap, since the levels without a flag are those at the end of
// the list. Without an AudioManager the result is empty; CheckManagers reports that.
Findings CheckVoices(const CheckedScene& scene) {
    if (!scene.audio) return {};
    const size_t flags = scene.audio->isMale.size();
    // The number of flags is also the first index without one: 5 flags for 7 levels leave indices
    // 5 and 6 without a voice. Extra flags do no harm.
    if (flags >= static_cast<size_t>(scene.levelCount())) return {};
    return {{PathOf(scene.audio->gameObject()),
             fmt::format("AudioManager.isMale holds {} flags for {} levels; level index {} and on have no voice", flags,
                         scene.levelCount(), flags)}};
}

Findings CheckUnlocks(const CheckedScene& scene) {
    // UIManager keeps these arrays to itself; the file says what they hold.
    const auto ui = scene.file.FirstComponentOf("UIManager");
    if (!ui) return {};
    // Counters 1 to 7 play level indices 0 to 6, or every level index when there are fewer levels.
    const int needed = std::min(kLastLevelWithUnlock, scene.levelCount());
    // Both arrays are read with the same level indices, so they must reach the same length. They
    // are checked independently, and a gap in one does not hide a gap in the other.
    Findings out;
    CheckFileArray(*ui, "unlockIngredientName", needed, "name", IsName, out);
    CheckFileArray(*ui, "unlockImageSpirite", needed, "picture", IsName, out);
    return out;
}

}  // namespace check
