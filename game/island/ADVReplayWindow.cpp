/*
 * Builds the list of replayable stories and shows it page by page. On opening, GetData derives the
 * rows from the user's progress and the task master, SetupUI removes the old row objects, and
 * UpdateList fills the first page; the next and previous buttons change pageCount and run
 * UpdateList again. Row objects stay in Items by slot and are reused across pages. The texts have
 * to be fetched before GetData and SetupUI, which put them into rows and labels.
 */
#include "game/island/ADVReplayWindow.h"

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterTask.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/island/ReplayStoryItem.h"

LUMORA_REGISTER(ADVReplayWindow);

void ADVReplayWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    using engine::text::Localization;
    NAME_OPENING = Localization::Get("オープニング");
    TEXT_COMMENT = Localization::Get("物語を再び読むことができます {0}まで開放済");
    TEXT_RANGE = Localization::Get("{0} {1}");
    TEXT_STORY = Localization::Get("話");
    GetData();
    if (Content && !gridLayoutGroup) gridLayoutGroup = Content->GetComponent<engine::GridLayoutGroup>();
    // SetupUI destroys the objects these references point to. With the list emptied first,
    // ShowItem finds no slot to reuse and creates new rows.
    Items.clear();
    SetupUI();
    // The scroll view measures its content in the view's space, which the popup animation
    // scales from nothing: it starts once the window stands at its size.
    if (scrollRect) scrollRect->SetEnabled(false);
    WindowBase::OnOpenBeforeAni(std::move(p));
}

void ADVReplayWindow::OnOpenAniEnd() {
    if (scrollRect) scrollRect->SetEnabled(true);
    ScrollToTop();
    WindowBase::OnOpenAniEnd();
}

void ADVReplayWindow::ScrollToTop() {
    if (scrollRect) scrollRect->StopMovement();
    if (auto* rt = Content ? dynamic_cast<engine::RectTransform*>(Content.get()) : nullptr)
        rt->SetAnchoredPosition({0, 0});
}

// Rows keep the order of the task master, and only tasks of category 1 are taken. With lastTaskID
// 12, task 12 counts as reached and task 13 does not. If the master list is not loaded, the result
// is just the opening and the closing text.
std::vector<ReplayStoryItemData> ADVReplayWindow::BuildRows(int lastTaskID, SexType sex) {
    std::vector<ReplayStoryItemData> rows;
    rows.emplace_back(0, engine::text::Localization::Get("オープニング"), true);
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (auto tasks = dm && dm->IsListExist<MasterTask>() ? dm->GetDataList<MasterTask>() : nullptr)
        for (auto& task : *tasks)
            if (task && task->category == 1) rows.emplace_back(*task, lastTaskID >= task->task_id);
    rows.push_back(ReplayStoryItemData::OnlyText());
    for (auto& r : rows) r.sex = sex;
    return rows;
}

void ADVReplayWindow::GetData() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto user = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    // Without user data the progress is 0, which SetupUI words as the opening, and the rows are
    // built for the girl.
    lastTaskID = user ? user->task_id : 0;
    Data = BuildRows(lastTaskID, user && user->sex == 1 ? SexType::boy : SexType::girl);
    if (!Data.empty()) Data.front().story_name = NAME_OPENING.empty() ? Data.front().story_name : NAME_OPENING;
}

std::string ADVReplayWindow::EpisodeText(int storyId) const { return std::to_string(storyId) + TEXT_STORY; }

void ADVReplayWindow::SetupUI() {
    if (Content) {
        // The index is unsigned, so it is tested before being lowered: the loop ends after child 0
        // and does not start when there are no children.
        auto children = Content->children();
        for (size_t i = children.size(); i-- > 0;) engine::Object::Destroy(children[i]->gameObject());
    }
    pageCount = 1;
    if (txtComment)
        txtComment->text = engine::text::Format(TEXT_COMMENT, lastTaskID == 0 ? NAME_OPENING : EpisodeText(lastTaskID));
    UpdateList();
}

// Appends the new row to Items, so its slot is the next free index. On failure Items is unchanged
// and an object without the item component is destroyed again.
ReplayStoryItem* ADVReplayWindow::AddListItem(const ReplayStoryItemData& data) {
    engine::GameObject* go = Content ? ResourcesLoader::Instance()->GetGameObjectNotSetPos(ITEM_PATH, Content.get()) : nullptr;
    ReplayStoryItem* item = go ? go->GetComponent<ReplayStoryItem>() : nullptr;
    if (!item) {
        engine::Log::Error("Fail loading itam!");
        if (go) engine::Object::Destroy(go);
        return nullptr;
    }
    go->transform()->SetLocalScale({1, 1, 1});
    item->Setup(data);
    Items.emplace_back(item);
    return item;
}

void ADVReplayWindow::ShowItem(size_t slot, const ReplayStoryItemData& data) {
    if (slot < Items.size() && Items[slot]) {
        Items[slot]->gameObject()->SetActive(true);
        Items[slot]->Setup(data);
    } else {
        AddListItem(data);
    }
}

void ADVReplayWindow::UpdateList() {
    // pageCount counts from 1: with 30 rows a page, page 3 starts at row 60.
    const size_t start = static_cast<size_t>(OnePageCount) * static_cast<size_t>(pageCount - 1);
    // Also protects the read of Data[start] below; the rows on screen are left as they were.
    if (start >= Data.size()) return;
    ScrollToTop();
    const int first = Data[start].story_id;
    int last = 0;
    const size_t page = static_cast<size_t>(OnePageCount);
    for (size_t i = 0; i < page; ++i) {
        const size_t row = start + i;
        if (row < Data.size()) {
            // The closing text has no story of its own, so it is passed over and the range label
            // ends at the last real story.
            if (!Data[row].isOnlyStr) last = Data[row].story_id;
            ShowItem(i, Data[row]);
        } else if (i < Items.size() && Items[i]) {
            Items[i]->gameObject()->SetActive(false);
        }
    }
    // A slot beyond the page size exists once a page has taken in the closing text as an extra
    // row. It has to be hidden when another page is shown.
    for (size_t i = page; i < Items.size(); ++i)
        if (Items[i]) Items[i]->gameObject()->SetActive(false);
    if (txtRangeStory)
        txtRangeStory->text = engine::text::Format(TEXT_RANGE, first == 0 ? NAME_OPENING : EpisodeText(first), EpisodeText(last));
    if (btnPrevious) btnPrevious->SetActive(pageCount > 1);
    const size_t shownEnd = static_cast<size_t>(pageCount) * page;
    if (btnNext) btnNext->SetActive(shownEnd < Data.size());
    // The closing text never gets a page of its own: a single row left joins this page.
    if (Data.size() == shownEnd + 1) {
        // With 61 rows, page 2 ends at row 60 and one row is left, so it goes into slot 30 as the
        // 31st row and the next button is hidden. With 62 rows, page 3 is shown with two rows.
        ShowItem(page, Data.back());
        if (btnNext) btnNext->SetActive(false);
    }
    if (gridLayoutGroup) {
        // Runs the layout steps directly, horizontal before vertical, now that the slots have been
        // switched on or off.
        gridLayoutGroup->SetEnabled(false);
        gridLayoutGroup->SetEnabled(true);
        gridLayoutGroup->CalculateLayoutInputHorizontal();
        gridLayoutGroup->SetLayoutHorizontal();
        gridLayoutGroup->CalculateLayoutInputVertical();
        gridLayoutGroup->SetLayoutVertical();
    }
}

std::vector<ReplayStoryItem*> ADVReplayWindow::ShownItems() const {
    std::vector<ReplayStoryItem*> out;
    for (auto& i : Items)
        if (i && i->gameObject()->activeSelf()) out.push_back(i.get());
    return out;
}

// The upper limit is kept by UpdateList, which hides the next button when no rows follow.
void ADVReplayWindow::OnClick_Next() {
    ++pageCount;
    UpdateList();
}

void ADVReplayWindow::OnClick_Previous() {
    if (pageCount > 1) --pageCount;
    UpdateList();
}

void ADVReplayWindow::OnClick_Close() { CloseWindow(); }
