/*
 * Shows a list of choices as copies of one hidden template and reports the chosen index. Show
 * clears the old copies before making new ones, and each copy's click handler leads to Select,
 * which removes them all and then calls onSelect.
 */
#include "engine/vn/AdvSelectionView.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

LUMORA_REGISTER_AS(engine::vn::AdvSelectionView, "AdvSelectionView");

namespace engine::vn {

void AdvSelectionView::Awake() {
    if (!buttonTemplate)
        if (Transform* t = transform()->Find("SelectionButton")) buttonTemplate = t->gameObject();
    if (buttonTemplate) buttonTemplate->SetActive(false);
}

void AdvSelectionView::Show(const std::vector<std::string>& texts) {
    Hide();
    if (!buttonTemplate) return;
    // Centres the stack on zero: three texts at spacing 130 give top = 130 and rows at 130, 0 and
    // -130. With no texts the loop does not run and top goes unused.
    const float top = spacing * static_cast<float>(texts.size() - 1) * 0.5f;
    for (size_t i = 0; i < texts.size(); ++i) {
        GameObject* b = Instantiate(buttonTemplate.get(), transform(), false);
        if (!b) continue;
        b->name = "Selection" + std::to_string(i);
        if (auto* rt = dynamic_cast<RectTransform*>(b->transform()))
            rt->SetAnchoredPosition({0, top - spacing * static_cast<float>(i)});
        if (auto* text = b->GetComponentInChildren<Text>(true)) text->text = texts[i];
        if (auto* button = b->GetComponent<engine::Button>()) {
            int index = static_cast<int>(i);
            button->onClick.AddListener([this, index] { Select(index); });
        }
        b->SetActive(true);
        buttons_.emplace_back(b);
    }
}

void AdvSelectionView::Hide() {
    for (auto& b : buttons_)
        if (b) Object::Destroy(b.get());
    buttons_.clear();
}

GameObject* AdvSelectionView::Button(int index) const {
    return index >= 0 && index < Count() ? buttons_[static_cast<size_t>(index)].get() : nullptr;
}

void AdvSelectionView::Select(int index) {
    // Once a choice is made the count is zero, so a second tap on an old button ends here.
    if (index < 0 || index >= Count()) return;
    // The copy and the early Hide let the callback replace onSelect or call Show for the next
    // choice without losing the new buttons.
    auto callback = onSelect;
    Hide();
    if (callback) callback(index);
}

}  // namespace engine::vn
