/*
 * Keeps a field's text and copies all of it to the label after each edit. Edits work at the end of
 * the text, and the focus is not stored here but asked of the EventSystem.
 */
#include "engine/ui/InputField.h"

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void InputField::Reflect(TypeBuilder& t) {
    t.Field("text", &InputField::text_);
    t.Field("textComponent", &InputField::textComponent);
}

void InputField::SetText(std::string text) {
    text_ = std::move(text);
    Show();
}

void InputField::AppendText(std::string_view typed) {
    text_.append(typed);
    Show();
}

void InputField::DeleteBackward() {
    if (text_.empty()) return;
    // For a two-byte last character, cut moves from its second byte to its first, and the erase
    // takes both.
    size_t cut = text_.size() - 1;
    // Continuation bytes of UTF-8 are 10xxxxxx; step back to the sequence's first byte.
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80) --cut;
    text_.erase(cut);
    Show();
}

bool InputField::isFocused() const {
    const EventSystem* events = EventSystem::current();
    return events && events->currentSelectedGameObject() == &gameObject();
}

// Loading fills text_ through reflection without SetText, so the label is written here.
void InputField::OnEnable() { Show(); }

void InputField::Show() const {
    if (Text* label = textComponent.Get()) label->text = text_;
}

}  // namespace engine
