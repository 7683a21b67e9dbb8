/*
 * Holds an editable string, its input rules, its focus state and the two events that report edits.
 * SetText and typing both go through the private Set, while Fields gives direct access to text_; a
 * loaded text reaches the label when the component is enabled.
 */
#pragma once
// A one-line (or multi-line) text entry. A tap focuses it; typed text arrives through
// ui::TextInput, Backspace deletes, Return ends a single-line edit. Password fields show
// one "*" per character. Pressing elsewhere ends the edit (onEndEdit).
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
public:
    // Validate filters IntegerNumber, DecimalNumber, Alphanumeric and Pin, and UpdateLabel masks
    // Password; the remaining values behave like Standard here.
    enum class ContentType {
        Standard = 0, Autocorrected, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin, Custom
    };
    // Return adds a line break in MultiLineNewline alone. In the other two modes it ends the edit,
    // and typed line breaks are dropped.
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    InputField() {
        onValueChanged.SetOwner(this);
        onEndEdit.SetOwner(this);
    }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: no limit
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    std::string asteriskChar = "*";
    // Refuses focus, and with it typing; SetText still changes the text.
    bool readOnly = false;
    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& t) { Set(t, true); }
    // Updates the label like SetText but leaves onValueChanged silent.
    void SetTextWithoutNotify(const std::string& t) { Set(t, false); }
    bool isFocused() const { return focused_; }
    bool multiLine() const { return lineType != LineType::SingleLine; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnFrame() override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("text", text_);
        v("characterLimit", characterLimit);
        v("contentType", contentType);
        v("lineType", lineType);
        v("asteriskChar", asteriskChar);
        v("readOnly", readOnly);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;

private:
    void Set(std::string t, bool notify);
    std::string Validate(const std::string& current, std::string_view typed) const;
    void UpdateLabel();
    std::string text_;
    // True from gaining focus until DeactivateInputField; OnFrame does nothing while it is false.
    bool focused_ = false;
};

}  // namespace engine
