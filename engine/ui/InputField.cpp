/*
 * Turns queued UTF-8 text and key presses into edits of one string. Typed bytes collect in a
 * buffer shared by the whole program. In OnFrame the focused field takes them, filters them,
 * applies Backspace and Return, and stores the result through Set, which refreshes the label
 * before it reports the change. Focus comes from a click, a selection or a direct call, and ends
 * in DeactivateInputField, which reports the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/TextLayout.h"

#include <cctype>

namespace engine {

namespace ui {
namespace {
// Bytes waiting for the focused field. There is one buffer for the program, so a field clears it
// on gaining focus; otherwise text queued earlier would land in the new edit.
std::string g_typed;
bool g_wanted = false;
}  // namespace
void TextInput::Inject(std::string_view utf8) { g_typed.append(utf8); }
// The swap empties the queue as it hands the text over, so the same input is not read twice.
std::string TextInput::Take() {
    std::string s;
    s.swap(g_typed);
    return s;
}
void TextInput::Clear() { g_typed.clear(); }
bool TextInput::wanted() { return g_wanted; }
void TextInput::SetWanted(bool on) { g_wanted = on; }
}  // namespace ui

void InputField::InternalEnable() {
    Selectable::InternalEnable();
    UpdateLabel();
}

// Ends a running edit first, so the wanted flag does not stay set for a disabled field and
// onEndEdit still fires.
void InputField::InternalDisable() {
    if (focused_) DeactivateInputField();
    Selectable::InternalDisable();
}

// Returns just the accepted part of typed, not the joined text. With DecimalNumber, current "12"
// and typed "a.5." the result is ".5": the letter fails, and the second point finds one already in
// out.
std::string InputField::Validate(const std::string& current, std::string_view typed) const {
    std::u32string cur = ui::DecodeUtf8(current);
    std::u32string add = ui::DecodeUtf8(typed);
    std::u32string out;
    for (char32_t c : add) {
        if (c == U'\r') continue;
        if (c == U'\n' && lineType != LineType::MultiLineNewline) continue;
        if (c < 0x20 && c != U'\n') continue;
        bool ok = true;
        // Position the character would take in the joined text, assuming typing at the end; a
        // minus sign passes only at 0.
        size_t pos = cur.size() + out.size();
        switch (contentType) {
            case ContentType::IntegerNumber: ok = (c >= U'0' && c <= U'9') || (c == U'-' && pos == 0); break;
            case ContentType::DecimalNumber:
                ok = (c >= U'0' && c <= U'9') || (c == U'-' && pos == 0) ||
                     (c == U'.' && cur.find(U'.') == std::u32string::npos && out.find(U'.') == std::u32string::npos);
                break;
            case ContentType::Pin: ok = c >= U'0' && c <= U'9'; break;
            // The range test comes first because isalnum is undefined for values that do not fit
            // an unsigned char.
            case ContentType::Alphanumeric: ok = c < 0x80 && std::isalnum(static_cast<int>(c)); break;
            default: break;
        }
        if (!ok) continue;
        // Counts code points. With a limit of 5 and 4 present, typed "abc" yields "a"; nothing
        // later can fit, so the loop stops.
        if (characterLimit > 0 && cur.size() + out.size() >= static_cast<size_t>(characterLimit)) break;
        out.push_back(c);
    }
    return ui::EncodeUtf8(out);
}

// Cuts to the limit but does not apply the contentType filter. Equal text returns early, so
// neither the label nor the event is touched. The text is stored before the event, so a listener
// reading text() sees the new value.
void InputField::Set(std::string t, bool notify) {
    if (characterLimit > 0 && ui::Utf8Length(t) > static_cast<size_t>(characterLimit))
        t = ui::Utf8Prefix(t, static_cast<size_t>(characterLimit));
    if (t == text_) return;
    text_ = std::move(t);
    UpdateLabel();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        if (contentType == ContentType::Password) {
            std::string shown;
            // Counts code points, not bytes, so an accented letter of two bytes gives one mask
            // string.
            size_t n = ui::Utf8Length(text_);
            for (size_t i = 0; i < n; ++i) shown += asteriskChar;
            label->text = shown;
        } else {
            label->text = text_;
        }
        label->supportRichText = false;  // typed "<" stays text
    }
    if (Graphic* ph = placeholder.get()) ph->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (readOnly || !IsActive() || !IsInteractable()) return;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() != gameObject()) {
        es->SetSelectedGameObject(gameObject());  // OnSelect focuses
        // Selecting may already have focused the field through OnSelect. Without an EventSystem,
        // or when this object was selected before, the focus is set below instead.
        if (focused_) return;
    }
    if (focused_) return;
    focused_ = true;
    ui::TextInput::Clear();
    ui::TextInput::SetWanted(true);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so a nested call through OnDeselect returns at once
    // and onEndEdit fires once.
    focused_ = false;
    ui::TextInput::SetWanted(false);
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        es->SetSelectedGameObject(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    if (!focused_ && !readOnly && IsInteractable()) {
        focused_ = true;
        ui::TextInput::Clear();
        ui::TextInput::SetWanted(true);
    }
}

void InputField::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

// Builds the frame's whole edit in next and stores it once. With text "ab", typed "c" and
// Backspace in one frame, next goes "abc" then "ab", which equals the old text, so no change is
// reported.
void InputField::OnFrame() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    std::string typed = ui::TextInput::Take();
    std::string next = text_;
    if (!typed.empty()) next += Validate(text_, typed);
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Decoded first so that Backspace removes a whole code point and not the last byte of one.
        std::u32string u = ui::DecodeUtf8(next);
        u.pop_back();
        next = ui::EncodeUtf8(u);
    }
    bool enter = Input::GetKeyDown(KeyCode::Return);
    // The newline passes through Validate too, so the character limit and the content type can
    // refuse it.
    if (enter && lineType == LineType::MultiLineNewline) next += Validate(next, "\n");
    // Stored before a Return ends the edit, so onEndEdit receives this frame's typing.
    Set(next, true);
    if (enter && lineType != LineType::MultiLineNewline) DeactivateInputField();
}

LUMORA_REGISTER_AS(engine::InputField, "InputField");

}  // namespace engine
