/*
 * Keeps the state of one filter choice between opening and OK. Opening fills checkBoxList and
 * empties filterGroup; the toggles then hold the choice themselves, and OnOk reads them once to
 * fill the group. The engine reaches the handlers by the names given in Methods.
 */
#pragma once
// The exchange office's filter of dress sales: one row per cat (and "その他" for items of
// every cat) and an "all" toggle.
#include "engine/ui/Toggle.h"
#include "game/framework/ui/WindowBase.h"
#include "game/island/dress/ClothesFilterPara.h"

#include <string>
#include <vector>

class ClothesFilterWindow : public WindowBase {
public:
    // The toggle is the only store of the tick, so isOn() asks it at the time of the call and a
    // missing toggle reads as off.
    struct Row {
        engine::Ref<engine::Toggle> toggle;
        FilterList<PaymentExchangeDressUpData>::Predicate filter;
        std::string label;
        bool isOn() const { return toggle && toggle->isOn(); }
    };

    engine::Ref<engine::Toggle> uiToggleAll;
    engine::Ref<engine::GameObject> uiFilterData;  // the row template
    engine::Ref<engine::Transform> content;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnAllToggle(bool isOn);
    void OnOk();

    const std::vector<Row>& CheckBoxList() const { return checkBoxList; }
    const FilterGroup<PaymentExchangeDressUpData>& Group() const { return filterGroup; }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("uiToggleAll", uiToggleAll);
        v("uiFilterData", uiFilterData);
        v("content", content);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnAllToggle", &ClothesFilterWindow::OnAllToggle);
        m("OnOk", &ClothesFilterWindow::OnOk);
        m("CloseWindow", &WindowBase::CloseWindow);
    }

private:
    void AddRow(const std::string& label, FilterList<PaymentExchangeDressUpData>::Predicate filter);
    void OnRowChanged();

    std::vector<Row> checkBoxList;
    ClothesFilterPara::Callback filterCallBack;
    FilterGroup<PaymentExchangeDressUpData> filterGroup;
    // True only while OnAllToggle switches the rows on; OnRowChanged then leaves the "all" toggle
    // alone.
    bool isAllButtonLock = false;
};
