// InputField: an editable line of text. A press on it gives it the focus (through the
// EventSystem); the window delivers typed text to the focused field. Its Text component shows
// what has been typed.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

namespace engine {

class InputField : public Selectable {
    ENGINE_COMPONENT(InputField, "InputField", Selectable)
public:
    static void Reflect(TypeBuilder& t);

    /// The label that shows the typed text.
    Ref<Text> textComponent;

    /// UTF-8.
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    /// Adds typed text (UTF-8) at the end.
    void AppendText(std::string_view typed);
    /// Removes the last character (a whole UTF-8 sequence).
    void DeleteBackward();
    /// Whether the current EventSystem has this field selected.
    bool isFocused() const;

    void OnEnable() override;

private:
    void Show() const;

    std::string text_;
};

}  // namespace engine
