#pragma once
// A cat's detail window, as far as the dress-up needs it: the cat drawn by the scene's
// character display, its name and bonus, and the dress-up tab.
#include "engine/ui/Text.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/params/ToCatDetailWindowPara.h"

class CatDressedTable;

class MapCatDetailWindow : public WindowBase {
public:
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtInfo;
    engine::Ref<engine::GameObject> tabInfo;
    engine::Ref<engine::GameObject> tabDressed;
    engine::Ref<CatDressedTable> dressedTable;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseBeforeAni() override;
    void OnDestroy() override;
    // Unless the exchange office is open: closes this window and opens the office.
    void OpenExchangeOffice();
    void OnClick_TabInfo() { ShowTab(ToCatDetailWindowPara::KindTable::CatInfo); }
    void OnClick_TabDressed() { ShowTab(ToCatDetailWindowPara::KindTable::CatDressed); }
    void OnClick_Close() { CloseWindow(); }
    void OnClick_Chara();
    int CatID() const { return catID_; }

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtName", txtName);
        v("txtInfo", txtInfo);
        v("tabInfo", tabInfo);
        v("tabDressed", tabDressed);
        v("dressedTable", dressedTable);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_TabInfo", &MapCatDetailWindow::OnClick_TabInfo);
        m("OnClick_TabDressed", &MapCatDetailWindow::OnClick_TabDressed);
        m("OnClick_Close", &MapCatDetailWindow::OnClick_Close);
        m("OnClick_Chara", &MapCatDetailWindow::OnClick_Chara);
    }

private:
    void ShowTab(ToCatDetailWindowPara::KindTable tab);
    void OnDataUpdate(const DataUpdateEventArgs& e);
    void StopListening();
    int catID_ = 0;
    bool listening_ = false;
};
