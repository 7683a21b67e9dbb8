/*
 * Builds a list of filter rows when the window opens and turns the ticked ones into one filter
 * group on OK. A row pairs a toggle with a predicate on the sale's master_id, where 0 has a row of
 * its own. Row toggles and the "all" toggle act on one another, so silent sets and isAllButtonLock
 * keep them from looping. The callback gets its result before the window closes.
 */
#include "game/island/dress/ClothesFilterWindow.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/store/DataManager.h"

LUMORA_REGISTER(ClothesFilterWindow);

namespace {
// Cats whose items the office never sells.
bool IsUnlisted(int cat) { return cat == 12 || cat == 13 || cat == 14; }
}  // namespace

// The copy is activated by hand because OnOpenBeforeAni hides the template. A row without a toggle
// is still stored: it counts as a row but never as ticked.
void ClothesFilterWindow::AddRow(const std::string& label, FilterList<PaymentExchangeDressUpData>::Predicate filter) {
    engine::GameObject* templ = uiFilterData.get();
    if (!templ) return;
    engine::GameObject* go = engine::Instantiate(templ, content.get(), false);
    go->SetActive(true);
    go->name = label;
    // The label is the text in the row's first child.
    if (go->transform()->childCount() > 0)
        if (auto* text = go->transform()->children().front()->gameObject()->GetComponentInChildren<engine::Text>(true))
            text->text = label;
    Row row;
    row.toggle = go->GetComponentInChildren<engine::Toggle>(true);
    row.filter = std::move(filter);
    row.label = label;
    if (auto* t = row.toggle.get()) {
        t->SetIsOnWithoutNotify(false);
        engine::Ref<ClothesFilterWindow> self(this);
        t->onValueChanged.AddListener([self](bool) {
            if (self) self->OnRowChanged();
        });
    }
    checkBoxList.push_back(std::move(row));
}

void ClothesFilterWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    auto para = ParameterAs<ClothesFilterPara>();
    filterCallBack = para ? para->OnFilterCallBack : nullptr;
    filterGroup = {};
    checkBoxList.clear();
    if (auto* all = uiToggleAll.get()) {
        all->onValueChanged.RemoveAllListeners();
        engine::Ref<ClothesFilterWindow> self(this);
        all->onValueChanged.AddListener([self](bool on) {
            if (self) self->OnAllToggle(on);
        });
    }
    if (auto* templ = uiFilterData.get()) templ->SetActive(false);
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<MasterCharacter>()) return;
    const auto rows1 = dm->GetDataList<MasterCharacter>();  // keeps the list alive
    for (const auto& cat : *rows1) {
        if (!cat || IsUnlisted(cat->id)) continue;
        // The id is copied into the predicate, which outlives this loop and the local hold on the
        // list.
        const int id = cat->id;
        AddRow(cat->name, [id](const PaymentExchangeDressUpData& d) { return d.equipment && d.equipment->master_id == id; });
    }
    AddRow(engine::text::Localization::Get("その他"),
           [](const PaymentExchangeDressUpData& d) { return d.equipment && d.equipment->master_id == 0; });
}

void ClothesFilterWindow::OnRowChanged() {
    auto* all = uiToggleAll.get();
    // Cleared without notifying, since a notified change would reach OnAllToggle(false) and switch
    // the other rows off too.
    if (!isAllButtonLock && all && all->isOn()) all->SetIsOnWithoutNotify(false);
}

void ClothesFilterWindow::OnAllToggle(bool isOn) {
    if (isOn) {
        // Without the lock, the first row switched on would make OnRowChanged clear the "all"
        // toggle again.
        isAllButtonLock = true;
        for (auto& row : checkBoxList)
            if (auto* t = row.toggle.get()) t->SetIsOn(true);
        isAllButtonLock = false;
    } else {
        for (auto& row : checkBoxList)
            if (auto* t = row.toggle.get()) t->SetIsOn(false);
    }
}

void ClothesFilterWindow::OnOk() {
    std::vector<FilterList<PaymentExchangeDressUpData>::Predicate> on;
    for (const auto& row : checkBoxList)
        if (row.isOn()) on.push_back(row.filter);
    // The callback's count is of all rows, not the ticked ones: 3 ticked of 10 passes 10, and with
    // none ticked an empty list is still added.
    filterGroup.AddFilter(FilterList<PaymentExchangeDressUpData>(std::move(on)));
    if (filterCallBack) filterCallBack(filterGroup, static_cast<int>(checkBoxList.size()));
    CloseWindow();
}
