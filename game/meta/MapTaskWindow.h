#pragma once
// The player's task list on the island, and what a tap on a task does: a story task
// plays its story (after task_start), a main task short of stars leads through the star
// notice to the stage window of the current main stage, a cat's puzzle task to that
// cat's stage, a return task to the cat's early return, the hard-mode task to hard mode,
// an advert task to its advert. A task of any other kind answers with a notice.
//
// Story, puzzle and hard-mode taps close this window first and carry on from the end of
// its close animation (newPara), so one window transition runs at a time; the advert and
// return taps leave it open. Closing with the close button or the back key forgets any
// earlier tap.
//
// Opened by name through the island's window manager with a ToTaskWindowPara:
//   MapUIManager::Instance()->Open<MapTaskWindow>(std::make_shared<ToTaskWindowPara>(false));
// (MapTaskListWindow.h names the same class for the heads-up display's task button.)
#include "engine/core/Object.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/ui/WindowBase.h"
#include "game/meta/TaskList.h"

#include <memory>

class MapTaskWindow : public WindowBase {
public:
    engine::Ref<TaskList> m_TaskList;
    engine::Ref<engine::GameObject> objBtnRule;
    // What runs after this window's own close animation.
    std::shared_ptr<WindowParameter> newPara = std::make_shared<WindowParameter>();
    // False from the start of opening until the open animation has ended.
    bool isOpen = false;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnOpenAniEnd() override;
    void OnCloseAniEnd() override;
    void OnClickBackButton() override;
    void OnClick_Close();
    void OnClick_Rule();
    // The list's tap: dispatches the task.
    void ClickItem(std::shared_ptr<TaskListData> data);
    void OnCharaDataUpdate(const DataUpdateEventArgs& e);

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("m_TaskList", m_TaskList);
        v("objBtnRule", objBtnRule);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &MapTaskWindow::OnClick_Close);
        m("OnClick_Rule", &MapTaskWindow::OnClick_Rule);
    }

private:
    void SetAniEndGoADV(const std::shared_ptr<TaskListData>& data);
    void SetAniEndGoPuzzle(const std::shared_ptr<TaskListData>& data);
    void SetAniEndGoHardMode();
    // The notice for a tapped task that has no way to start (an action or payment kind
    // this window does not know).
    void ShowCantStart(const TaskListData& data);
};
