#pragma once
// The story replay list: the opening and every main task's story in pages of 30, the
// stories of tasks already reached playable, and a closing text after the last story
// (never on a page of its own). A chosen story is replayed by the island's story flow.
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"
#include "game/island/ReplayStoryItemData.h"

#include <string>
#include <vector>

class ReplayStoryItem;

class ADVReplayWindow : public WindowBase {
public:
    static constexpr const char* ITEM_PATH = "UI/Widget/ReplayStoryItem";

    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::GameObject> btnPrevious;
    engine::Ref<engine::Text> txtRangeStory;
    engine::Ref<engine::Text> txtComment;
    engine::Ref<engine::Transform> Content;
    engine::Ref<engine::GridLayoutGroup> gridLayoutGroup;
    engine::Ref<engine::ScrollRect> scrollRect;

    std::vector<ReplayStoryItemData> Data;
    std::vector<engine::Ref<ReplayStoryItem>> Items;
    int pageCount = 1;
    int lastTaskID = 0;
    int OnePageCount = 30;

    std::string NAME_OPENING, TEXT_COMMENT, TEXT_RANGE, TEXT_STORY;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnClick_Next();
    void OnClick_Previous();
    void OnClick_Close();

    // The rows for the user's progress: the opening, each main task's story, the closing text.
    static std::vector<ReplayStoryItemData> BuildRows(int lastTaskID, SexType sex);
    void GetData();
    void SetupUI();
    void UpdateList();
    // The row objects shown now, in order.
    std::vector<ReplayStoryItem*> ShownItems() const;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("btnNext", btnNext);
        v("btnPrevious", btnPrevious);
        v("txtRangeStory", txtRangeStory);
        v("txtComment", txtComment);
        v("Content", Content);
        v("scrollRect", scrollRect);
        v("OnePageCount", OnePageCount);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Next", &ADVReplayWindow::OnClick_Next);
        m("OnClick_Previous", &ADVReplayWindow::OnClick_Previous);
        m("OnClick_Close", &ADVReplayWindow::OnClick_Close);
    }

private:
    std::string EpisodeText(int storyId) const;
    // The content hangs from the top of the view.
    void ScrollToTop();
    ReplayStoryItem* AddListItem(const ReplayStoryItemData& data);
    void ShowItem(size_t slot, const ReplayStoryItemData& data);
};
