#pragma once
// The choice buttons of a story: copies of the inactive child "SelectionButton" (a Button
// with a Text below it), stacked in the middle of the screen.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::vn {

class AdvSelectionView : public Behaviour {
public:
    Ref<GameObject> buttonTemplate;
    float spacing = 130;
    // Told the index of the chosen button.
    std::function<void(int index)> onSelect;

    void Awake() override;
    void Show(const std::vector<std::string>& texts);
    void Hide();
    int Count() const { return static_cast<int>(buttons_.size()); }
    GameObject* Button(int index) const;
    // What a tap on button index does.
    void Select(int index);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("buttonTemplate", buttonTemplate);
        v("spacing", spacing);
    }

private:
    std::vector<Ref<GameObject>> buttons_;
};

}  // namespace engine::vn
