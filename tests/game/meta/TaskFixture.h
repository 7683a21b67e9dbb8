#pragma once
// The island's window manager from its scene template with the master tables loaded, a
// player record, and helpers to open the task, stage and take-along windows and to find
// the windows and notices they lead to.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/WindowFixture.h"
#include "game/island/CharacterList.h"
#include "game/meta/MapUIManager.h"
#include "game/meta/PendingWindowNotice.h"
#include "game/meta/TaskListData.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class TaskFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        LoadScene("Map");
        // The island's driver fills the window cache from the template folders.
        Frames(3);
        ui = MapUIManager::Instance();
        ASSERT_NE(ui, nullptr);
        dm = DataManager::Instance();
        ASSERT_TRUE(dm->LoadMasterData());
        user = std::make_shared<UserInfo>();
        user->sex = 1;
        user->heart = 5;
        user->coin = 100;
        user->star = 0;
        user->stage_id = 5;
        dm->SetData<UserInfo>(user);
    }

    static std::shared_ptr<TaskListData> Task(TaskType category, int action = 0, int eventID = 0, int paymentType = 1,
                                              const std::string& title = "タスク") {
        auto t = std::make_shared<TaskListData>();
        t->category = static_cast<int>(category);
        t->action_type = action;
        t->event_id = eventID;
        t->payment_type = paymentType;
        t->task_id = 1;
        t->title = title;
        t->cost = 3;
        t->chara_level = 4;
        return t;
    }
    static std::shared_ptr<CharacterList> Cat(int id, int status = 1, bool choosable = true) {
        auto c = std::make_shared<CharacterList>();
        c->master_id = id;
        c->name = "ねこ" + std::to_string(id);
        c->status = status;
        c->is_choise = choosable;
        c->level = 2;
        return c;
    }

    // Steps until a window of class T is open and done animating (the newest of them); null when never.
    template <class T>
    T* Newest(int frames = 60) {
        T* found = nullptr;
        // The newest of the class: the heads-up display may open beside the windows.
        FramesUntil(
            [&] {
                found = nullptr;
                for (WindowBase* w : ui->NowOpenWindows())
                    if (auto* t = dynamic_cast<T*>(w)) found = t;
                return found && !found->isInAni();
            },
            frames);
        return found;
    }
    bool Settled(int frames = 60) {
        return FramesUntil(
            [&] {
                for (WindowBase* w : ui->NowOpenWindows())
                    if (w->isInAni()) return false;
                return true;
            },
            frames);
    }
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        for (WindowBase* w : ui->NowOpenWindows()) out.push_back(w->WindowName());
        return out;
    }
    // Whether the newest window is the notice standing in for the named window (until that
    // window is built): its title says what the window is, its text that it is coming.
    bool NoticeFor(const std::string& window) {
        auto* t = Newest<TextWindow>();
        return t && t->title && t->text && t->title->text == PendingWindowNotice::Title(window) &&
               t->text->text == PendingWindowNotice::Text();
    }
    static void Click(engine::Component* c) {
        if (auto* b = c ? c->gameObject()->GetComponent<engine::Button>() : nullptr) b->onClick.Invoke();
    }

    // A picture of the frame into $LUMORA_MAP_SHOTS/<name>.png, when that folder is set.
    static void SaveShot(const std::string& name) {
        const char* dir = std::getenv("LUMORA_MAP_SHOTS");
        if (!dir) return;
        // The island behind waits for a login that never comes: its black cover and
        // loading icon go, the windows stay.
        if (MapUIManager* m = MapUIManager::Instance()) {
            m->ShowLoadingIcon(false);
            if (m->fadeImage) m->fadeImage->gameObject()->SetActive(false);
        }
        engine::VideoSystem::RequestCapture();
        Frames(1);
        engine::VideoSystem::SaveScreenshot(std::string(dir) + "/" + name + ".png");
    }

    MapUIManager* ui = nullptr;
    DataManager* dm = nullptr;
    std::shared_ptr<UserInfo> user;
};
