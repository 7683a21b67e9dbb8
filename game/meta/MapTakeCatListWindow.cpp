#include "game/meta/MapTakeCatListWindow.h"

#include "engine/core/GameObject.h"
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
    EventManager::Instance()->RemoveListener(this, &MapTakeCatListWindow::OnApiUpdate);
    EventManager::Instance()->AddListener(this, &MapTakeCatListWindow::OnApiUpdate);
    Create();
}

void MapTakeCatListWindow::OnCloseAniEnd() {
    WindowBase::OnCloseAniEnd();
    EventManager::Instance()->RemoveListener(this, &MapTakeCatListWindow::OnApiUpdate);
}

void MapTakeCatListWindow::OnApiUpdate(const DataUpdateEventArgs& e) {
    if (e.Api == ApiDefine::character_list) Create();
}

void MapTakeCatListWindow::Create() {
    if (context) {
        std::vector<engine::GameObject*> rows;
        for (engine::Transform* child : context->children()) rows.push_back(child->gameObject());
        for (engine::GameObject* row : rows) {
            row->transform()->SetParent(nullptr);
            engine::Object::Destroy(row);
        }
    }
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsListExist<CharacterList>()) return;
    auto cats = dm->GetDataList<CharacterList>();
    if (rowTemplate) rowTemplate->gameObject()->SetActive(false);
    if (!rowTemplate || !context) return;
    engine::Ref<MapTakeCatListWindow> self(this);
    for (const auto& cat : *cats) {
        if (!cat || !cat->IsTakeCat()) continue;
        engine::GameObject* go = engine::Instantiate(rowTemplate->gameObject(), context.get());
        if (!go) continue;
        go->transform()->SetLocalScale({1, 1, 1});
        go->SetActive(true);
        if (auto* row = go->GetComponent<TakeCatListIcon>())
            row->SetUp(cat, [self](CatListItem* item) {
                if (MapTakeCatListWindow* w = self.get()) w->OpenMapTakeCatWindow(item);
            });
    }
}

void MapTakeCatListWindow::OpenMapTakeCatWindow(CatListItem* item) {
    BaseUIManager* ui = Manager();
    if (!ui || !item || !item->Data) return;
    auto para = std::make_shared<MapTakeCatWindowParam>();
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
