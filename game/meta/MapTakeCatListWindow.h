#pragma once
// The list of the cats that may come along into the next puzzle (at home on the island
// and choosable), opened from the stage window's take-cat button. A chosen cat opens its
// treat window, and the list closes right after that window has gone.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/ui/WindowBase.h"
#include "game/meta/TakeCatListIcon.h"

class MapTakeCatListWindow : public WindowBase {
public:
    engine::Ref<engine::Transform> context;
    // The row template, kept hidden outside context.
    engine::Ref<TakeCatListIcon> rowTemplate;
    // Shown in the list's place while no cat can come along; made under the list's
    // viewport when the template has none.
    engine::Ref<engine::Text> txtNoCat;

    // Opened without a parameter.
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    // Rebuilds the rows.
    void Create();
    void OnApiUpdate(const DataUpdateEventArgs& e);
    // A row's cat chosen: its treat window, whose close end closes this list.
    void OpenMapTakeCatWindow(CatListItem* item);
    void OnClickAdvice();
    void OnClick_Close();

    static constexpr const char* TEXT_NO_CAT = "いっしょに行ける猫がいないよ";

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("context", context);
        v("rowTemplate", rowTemplate);
        v("txtNoCat", txtNoCat);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClickAdvice", &MapTakeCatListWindow::OnClickAdvice);
        m("OnClick_Close", &MapTakeCatListWindow::OnClick_Close);
    }

private:
    void ShowNoCat(bool show);
};
