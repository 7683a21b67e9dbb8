/*
 * Carries out story commands on the island and then lets the story go on. OnADVCall picks the work
 * by type, and each path ends in ContinueADV, either at once or from the callback of a glide,
 * fade, delay or closing window. A new path must do the same, or the story is never told to
 * continue. The camera, map objects and characters may each be null; their step is then skipped
 * and the story still continues.
 */
#include "game/island/MapActionExecutor.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/vn/AdvEngine.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/island/StorySound.h"
#include "game/framework/ui/TextWindow.h"
#include "game/meta/MapUIManager.h"

using Action = ADVParam::Action;

namespace {

engine::Vector3 Ground(float x, float z) { return {x, 0, z}; }

// Runs then once the window has started to close (or is gone).
void WhenClosing(WindowBase* window, std::function<void()> then) {
    // With no window there is nothing to wait for, so the continuation runs before this function
    // returns.
    if (!window) {
        then();
        return;
    }
    engine::Ref<WindowBase> w(window);
    // Polled by the timer: false keeps waiting, true ends the polling, so the continuation runs
    // once. The Ref is tested first because the window may be destroyed between two polls.
    AutoTimer::Instance()->AddUpdate(ReturnBoolDel([w, then] {
        if (w && w->IsOpen() && !w->IsInCloseAni()) return false;
        then();
        return true;
    }));
}

// The island's fade to black, the work, and the fade back; then done.
void BehindFade(std::function<void()> work, std::function<void()> done) {
    MapUIManager* ui = MapUIManager::Instance();
    // Without the window manager there is no fade, but the work and the continuation still run, in
    // the same order.
    if (!ui) {
        work();
        done();
        return;
    }
    ui->FadeIn([work, done] {
        work();
        // The manager is looked up again because it may have gone while the fade was running.
        if (MapUIManager* u = MapUIManager::Instance()) u->FadeOut(done);
        else done();
    });
}

}  // namespace

MapActionExecutor::MapActionExecutor(std::shared_ptr<IStoryCamera> camera, std::shared_ptr<IStoryMapObjects> mapObjs,
                                     std::shared_ptr<IStoryCharacters> charas)
    : cameraController(std::move(camera)), mapObjManager(std::move(mapObjs)), charaManager(std::move(charas)) {
    // Mode 3 of CameraTeleport fills this; a new executor starts with no placement pending.
    TeleportCameraWhenADVOver.reset();
}

void MapActionExecutor::OnADVCall(const ADVParam& para) {
    // The callbacks can run after this call has returned, when the caller's parameter may no
    // longer exist.
    const ADVParam p = para;  // kept by the callbacks below
    auto go = [p] { p.ContinueADV(); };
    using engine::text::Localization;
    switch (para.Type) {
        case Action::ShowPopup:
            ShowPopup(para, ADVParam::AsText(para.Arg4), ADVParam::AsText(para.Arg5));
            return;
        case Action::ErrorPopup:
            ShowPopup(para, Localization::Get("パラメータ エラー"), Localization::Get("パラメータ エラー.................."));
            return;
        case Action::MapFoucs:
            if (!cameraController) return go();
            // The continuation is the arrival callback, so the story waits for the glide.
            cameraController->ForceMoveTo(Ground(ADVParam::AsFloat(para.Arg4), ADVParam::AsFloat(para.Arg5)), go);
            return;
        case Action::MoveMapChara: {
            const engine::Vector3 pos = Ground(ADVParam::AsFloat(para.Arg4), ADVParam::AsFloat(para.Arg5));
            // The work captures shared pointers instead of this, so both objects stay alive
            // through the fade even if the executor does not.
            auto charas = charaManager;
            auto camera = cameraController;
            BehindFade(
                [charas, camera, pos] {
                    engine::Log::Error("プレイヤーを移動させるよ ん");
                    if (charas) charas->SetPlayerCharasPos(pos);
                    if (camera) camera->SetCameraPos(pos);
                },
                go);
            return;
        }
        case Action::CreateMapObj:
            CreateOrDelete(para, true);
            return;
        case Action::DeleteMapObj:
            CreateOrDelete(para, false);
            return;
        case Action::StopSkip:
            if (para.AdvEngine) para.AdvEngine->Config.isSkip = false;
            return go();
        case Action::UnlockNextArea:
            // A replay skips the unlock, so it cannot open a further area.
            if (para.IsFirstPlay && mapObjManager) mapObjManager->UnlockNextArea();
            return go();
        case Action::Hide3DChara:
            if (charaManager) charaManager->HideChara(ADVParam::AsInt(para.Arg4));
            return go();
        case Action::Show3DChara:
            if (charaManager) charaManager->ShowChara();
            return go();
        case Action::StopMapBGM:
            StorySound::StopMusic();
            return go();
        case Action::CameraTeleport:
            CameraTeleport(para);
            return;
        case Action::TextAlignment:
            TextAlignment(para);
            return go();
    }
    // Reached by types without a case above, so an unhandled command does not stall the story.
    go();
}

void MapActionExecutor::ShowPopup(const ADVParam& para, const std::string& title, const std::string& text) {
    const ADVParam p = para;
    MapUIManager* ui = MapUIManager::Instance();
    if (!ui) {
        engine::Log::Warning("MapActionExecutor : no island window manager for the message '" + title + "'");
        p.ContinueADV();
        return;
    }
    // The story resumes when this window starts to close, not when it opens; if Open returns null,
    // it resumes at once.
    TextWindow* w = ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel()));
    WhenClosing(w, [p] { p.ContinueADV(); });
}

// Refuses an impossible change, otherwise glides to the given spot if there is one, changes the
// object and continues. On a replay the glide still happens, but the objects are left alone.
void MapActionExecutor::CreateOrDelete(const ADVParam& para, bool create) {
    const ADVParam p = para;
    const int id = ADVParam::AsInt(para.Arg4);
    const float x = ADVParam::AsFloat(para.Arg5), z = ADVParam::AsFloat(para.Arg6);
    auto objs = mapObjManager;
    // One comparison covers both refusals: creating an object that exists (true == true) and
    // deleting one that does not (false == false).
    if (para.IsFirstPlay && objs && objs->IsExist(id) == create) {
        const std::string msg = "Map obj '" + std::to_string(id) + (create ? "' already exist !!" : "' not exist !!");
        engine::Log::Error(msg);
        if (MapUIManager* ui = MapUIManager::Instance())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>("Error", msg, TextWindowType::ButtonOK, NoParameterDel()));
        // The story does not wait for the error window, unlike in ShowPopup.
        p.ContinueADV();
        return;
    }
    auto change = [p, objs, id, create] {
        if (!p.IsFirstPlay || !objs) return;
        if (create) objs->CreateMapObj(id);
        else objs->DeleteMapObj(id);
    };
    // Zero for both coordinates means no glide, so the exact origin cannot be a target; one
    // nonzero coordinate is enough.
    if ((x != 0 || z != 0) && cameraController) {
        cameraController->ForceMoveTo(Ground(x, z), [p, change] {
            // The object changes on arrival, and the story resumes only after a further OBJ_WAIT.
            change();
            AutoTimer::Instance()->AddDelay(OBJ_WAIT, [p] { p.ContinueADV(); });
        });
        return;
    }
    change();
    p.ContinueADV();
}

// Mode 1 places the camera at once, mode 3 leaves the placement for later, and other values place
// it behind the fade.
void MapActionExecutor::CameraTeleport(const ADVParam& para) {
    const ADVParam p = para;
    const int mode = ADVParam::AsInt(para.Arg4);
    const engine::Vector3 pos = Ground(ADVParam::AsFloat(para.Arg5), ADVParam::AsFloat(para.Arg6));
    auto camera = cameraController;
    if (mode == 1) {
        if (camera) camera->SetCameraPos(pos);
        p.ContinueADV();
    } else if (mode == 3) {
        // Only recorded; the camera does not move here.
        TeleportCameraWhenADVOver = pos;
        p.ContinueADV();
    } else {
        BehindFade(
            [camera, pos] {
                if (camera) camera->SetCameraPos(pos);
            },
            [p] { p.ContinueADV(); });
    }
}

// A positive offset moves the message block and centres its text; zero or less restores position 0
// and upper-left text. An offset of 40 gives the position (0, 40). Missing parts are skipped
// silently, as the caller continues the story in either case.
void MapActionExecutor::TextAlignment(const ADVParam& para) {
    if (!para.AdvEngine) return;
    engine::GameObject* ui = para.AdvEngine->FindUiObject("UI");
    if (!ui) return;
    const int offset = ADVParam::AsInt(para.Arg4);
    engine::Transform* part = ui->transform()->Find("MessageTexts");
    if (auto* rt = part ? dynamic_cast<engine::RectTransform*>(part) : nullptr)
        rt->SetAnchoredPosition({0, offset > 0 ? static_cast<float>(offset) : 0.0f});
    engine::Transform* textT = part ? part->Find("MessageText") : nullptr;
    // The text is searched for directly under the UI object when the block, or the text inside it,
    // is not found.
    if (!textT) textT = ui->transform()->Find("MessageText");
    if (auto* text = textT ? textT->GetComponent<engine::Text>() : nullptr)
        text->alignment = offset > 0 ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::UpperLeft;
}
