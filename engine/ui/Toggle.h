/*
 * Declares an on/off control and the group that makes such controls exclusive. Each toggle refers
 * to its group and the group lists its registered toggles, so joining or leaving has to update
 * both sides, which SetGroup does. Changes of value pass through the private Set, with or without
 * calling the listeners.
 */
#pragma once
// An on/off control. In a ToggleGroup at most one toggle is on (exactly one unless the
// group allows switching all off).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

#include <vector>

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };

    Toggle() { onValueChanged.SetOwner(this); }
    ~Toggle() override;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;  // the check mark, shown while on
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        // Reads and writes the members directly, so a loaded value or group triggers no listener
        // and no registration; InternalEnable catches up with the group later.
        v("isOn", isOn_);
        v("toggleTransition", toggleTransition);
        v("graphic", graphic);
        v("group", group_);
        v("onValueChanged", onValueChanged);
    }

protected:
    void InternalEnable() override;
    void InternalDisable() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void PlayEffect(bool instant);
    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
public:
    // Consulted in Toggle::Set when a toggle goes off, so changing it does not alter toggles by
    // itself.
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the others off.
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    template <class V>
    void Fields(V& v) {
        UIBehaviour::Fields(v);
        v("allowSwitchOff", allowSwitchOff);
    }

private:
    // Kept in registration order, which decides what GetFirstActiveToggle returns. Entries can
    // become null, so each use checks them.
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
