/*
 * Turns the stored character list into rows under context, one for each cat that IsTakeCat
 * accepts, and shows a notice instead when there is none. The rows are built on opening and
 * rebuilt on a character_list update until the closing animation has ended. A row's click leads to
 * the treat window, which is given the cat's master record and a callback that closes this list in
 * turn.
 */
#include "game/meta/MapTakeCatListWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/meta/MapTakeCatWindow.h"
#include "game/meta/MapTakeCatWindowParam.h"

#include <vector>

LUMORA_REGISTER(MapTakeCatListWindow);

void MapTakeCatListWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // Removing first keeps the listener single when the window is opened again before a close has
    // ended.
    EventManager::Instance()->RemoveListener(this, &MapTakeCatListWindow::OnApiUpdate);
    EventManager::Instance()->AddListener(this, &MapTakeCatListWindow::OnApiUpdate);
    Create();
}

void MapTakeCatListWindow::OnCloseAniEnd() {
    WindowBase::OnCloseAniEnd();
    EventManager::Instance()->RemoveListener(this, &MapTakeCatListWindow::OnApiUpdate);
}

void MapTakeCatListWindow::OnApiUpdate(const DataUpdateEventArgs& e) {
    // A treat or lock kept offline stores the list under this api, so the rows can be replaced
    // while the treat window is still open.
    if (e.Api == ApiDefine::character_list) Create();
}

void MapTakeCatListWindow::Create() {
    if (context) {
        // The children are gathered first because SetParent(nullptr) changes the very list being
        // walked.
        std::vector<engine::GameObject*> rows;
        for (engine::Transform* child : context->children()) rows.push_back(child->gameObject());
        for (engine::GameObject* row : rows) {
            // Detached at once, so context holds no old row when the new ones are added, whenever
            // Destroy takes effect.
            row->transform()->SetParent(nullptr);
            engine::Object::Destroy(row);
        }
    }
    DataManager* dm = DataManager::Instance();
    // A list not stored yet leaves cats null; the loop is then skipped and the notice shows.
    auto cats = dm && dm->IsListExist<CharacterList>() ? dm->GetDataList<CharacterList>() : nullptr;
    int shown = 0;
    if (rowTemplate) rowTemplate->gameObject()->SetActive(false);
    engine::Ref<MapTakeCatListWindow> self(this);
    for (std::size_t i = 0; cats && rowTemplate && context && i < cats->size(); ++i) {
        const auto& cat = (*cats)[i];
        if (!cat || !cat->IsTakeCat()) continue;
        ++shown;
        engine::GameObject* go = engine::Instantiate(rowTemplate->gameObject(), context.get());
        if (!go) continue;
        go->transform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        if (auto* row = go->GetComponent<TakeCatListIcon>())
            row->SetUp(cat, [self](CatListItem* item) {
                if (MapTakeCatListWindow* w = self.get()) w->OpenMapTakeCatWindow(item);
            });
    }
    // An empty white list reads as a fault; say why it is empty.
    ShowNoCat(shown == 0);
}

void MapTakeCatListWindow::ShowNoCat(bool show) {
    // Made on the first empty list and then only switched on and off.
    if (!txtNoCat && show) {
        // Not placed under context itself, because Create destroys everything there on each
        // rebuild.
        engine::Transform* parent = context && context->parent() ? context->parent() : transform();
        engine::GameObject* go = engine::GameObject::Create("txtNoCat");
        auto* rt = go->ReplaceTransform<engine::RectTransform>();
        go->transform()->SetParent(parent, false);
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        // With the anchors stretched over the parent this is a difference in size: a parent 600
        // wide gives a text 560 wide.
        rt->SetSizeDelta({-40, 0});
        rt->SetAnchoredPosition({0, 0});
        auto* text = go->AddComponent<engine::Text>();
        text->text = engine::text::Localization::Get(TEXT_NO_CAT);
        text->fontSize = 28;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = engine::Color(0x8a / 255.f, 0x6a / 255.f, 0x50 / 255.f, 1);
        text->raycastTarget = false;
        txtNoCat = text;
    }
    if (txtNoCat) txtNoCat->gameObject()->SetActive(show);
}

void MapTakeCatListWindow::OpenMapTakeCatWindow(CatListItem* item) {
    BaseUIManager* ui = Manager();
    if (!ui || !item || !item->Data) return;
    auto para = std::make_shared<MapTakeCatWindowParam>();
    // Only the id is used from here on, so the treat window does not depend on the row, which a
    // rebuild may destroy.
    const int catID = item->Data->master_id;
    if (DataManager* dm = DataManager::Instance(); dm && dm->IsListExist<MasterCharacter>())
        para->chara = dm->GetDataFromList<MasterCharacter>([catID](const MasterCharacter& m) { return m.id == catID; });
    engine::Ref<MapTakeCatListWindow> self(this);
    para->OnCloseAniEnd = [self] {
        if (MapTakeCatListWindow* w = self.get()) w->CloseWindow();
    };
    ui->Open<MapTakeCatWindow>(para);
}

void MapTakeCatListWindow::OnClickAdvice() {
    if (BaseUIManager* ui = Manager()) ui->ShowTutorialWindow(static_cast<int>(KindTutorial::HowPlayTake), nullptr, nullptr);
}

void MapTakeCatListWindow::OnClick_Close() { CloseWindow(); }
