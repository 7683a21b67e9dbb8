#include "game/meta/CatTouchTips.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/util/Helper.h"
#include "game/island/Character.h"
#include "game/island/CharacterList.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/TaskListData.h"

LUMORA_REGISTER(CatTouchTips);

namespace {
// A cat task (category 2) whose action is a story (2).
constexpr int kCatTask = 2;
constexpr int kStoryAction = 2;
}  // namespace

void CatTouchTips::Init() {
    if (engine::GameObject* cam = engine::GameObject::Find("Map Camera")) mapCamera = cam->GetComponent<engine::Camera>();
    _animator = GetComponent<engine::Animator>();
    gameObject()->SetActive(false);
    if (engine::Button* b = button.get()) {
        engine::Ref<CatTouchTips> self(this);
        b->onClick.AddListener([self] {
            if (CatTouchTips* t = self.get()) t->OnClickTakeCatPopup();
        });
    }
}

void CatTouchTips::Show(Character* chara) {
    DataManager* dm = DataManager::Instance();
    if (!chara || !dm || !dm->IsListExist<CharacterList>()) return;
    const int id = chara->CharaID;
    auto record = dm->GetDataFromList<CharacterList>([id](const CharacterList& c) { return c.master_id == id; });
    if (!record || record->CatStatus() != CatStatus::Near || !record->is_choise) return;
    if (button) button->interactable = record->status_puzzle_chara == 0 && !record->is_set;
    bool story = false;
    // The list is held for the whole walk: a temporary's list would be gone before the loop reads it.
    if (auto tasks = dm->IsListExist<TaskListData>() ? dm->GetDataList<TaskListData>() : nullptr)
        for (const auto& t : *tasks)
            if (t && t->category == kCatTask && t->action_type == kStoryAction && t->event_id == id) story = true;
    using engine::text::Localization;
    if (text)
        text->text = record->Name() + Localization::Get("レベル :") + std::to_string(record->level) + "\n" +
                     Localization::Get(story ? "物語が読めるよ" : "遊んでほしいな");
    _time = 0;
    gameObject()->SetActive(false);
    cat = chara;
    gameObject()->SetActive(true);
    // Our animator keeps its state while the bubble is inactive (a hide that has played
    // would leave it shrunk), so the show is started again from its beginning.
    if (_animator) _animator->Play("CatTouchTips_show", 0, 0);
}

void CatTouchTips::Update() {
    if (!gameObject()->activeSelf() || !_animator || _time > _maxTime) return;
    Character* c = cat.get();
    if (!c) {
        Hide();
    } else if (MapUIManager* ui = MapUIManager::Instance()) {
        const engine::Vector3 p = Helper::WorldPositionToUGUIPosition(mapCamera.get(), ui->MiddleCanvas(), c->Position());
        transform()->SetPosition(p + screenOffset);
    }
    _time += engine::Time::deltaTime();
    if (_time > _maxTime) Hide();
}

void CatTouchTips::Hide() {
    if (!gameObject()->activeSelf()) return;
    if (_animator) _animator->Play("CatTouchTips_hide");
    AutoTimer* timer = AutoTimer::Instance();
    if (!timer) return;
    timer->DeleteMethod(autoID);
    engine::Ref<CatTouchTips> self(this);
    autoID = timer->AddDelay(HIDE_SECONDS, [self] {
        if (CatTouchTips* t = self.get()) t->gameObject()->SetActive(false);
    });
}

void CatTouchTips::OnClickTakeCatPopup() {
    Character* c = cat.get();
    MapUIManager* ui = MapUIManager::Instance();
    if (!c || !ui) return;
    // The take-along window comes with its own parameter; until it is in the build its
    // notice stands in.
    ui->OpenOrPlaceholder("MapTakeCatWindow");
}
