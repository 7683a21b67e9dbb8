/*
 * Carries a window from opening to destruction. OpenWindow registers it with the manager, wires
 * the clip end events and either calls Show or leaves the content at scale zero until
 * OnReceiveDataFromServer does. An animated open or close blocks input and returns; the relayed
 * OnOpenAniEnd or OnCloseAniEnd later lifts the block and finishes the step. Without animation
 * that work is done within the same call. The flags isOpen_, isInAni_ and isInCloseAni_ decide
 * which calls get through.
 */
#include "game/framework/ui/WindowBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/WindowAniEvent.h"

#include "game/framework/fx/SoundManager.h"

LUMORA_REGISTER(WindowBase);

namespace {

// The popup sounds, forced so that they play even when every effect source is busy.
void PlayPopupSound(bool show) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(show ? SE::ShowPopup : SE::HidePopup, true);
}

// Searches a child's whole subtree before its next sibling; the starting transform itself is not
// compared.
engine::Transform* FindDeep(engine::Transform* t, const std::string& name) {
    for (engine::Transform* child : t->children()) {
        if (child->gameObject()->name == name) return child;
        if (engine::Transform* found = FindDeep(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::Transform* WindowBase::FindDescendant(const std::string& name) const { return FindDeep(transform(), name); }

void WindowBase::OpenWindow(std::shared_ptr<WindowParameter> p) {
    // Show reads the parameter unchecked, so null becomes a default one, which animates.
    if (!p) p = std::make_shared<WindowParameter>();
    parameter = p;

    if (!baseUIManager) baseUIManager = engine::FindObjectOfType<BaseUIManager>();
    if (BaseUIManager* m = baseUIManager.get()) m->AddWindow(this);
    BindAniEvent();
    content = FindDescendant("content");
    animator = content ? content->gameObject()->GetComponent<engine::Animator>() : nullptr;
    isInCloseAni_ = false;

    // Runs before isWaitingData is tested, so an override can still set that flag here and hold
    // the window back.
    OnOpenBeforeAni(p);
    isOpen_ = true;
    engine::Log::Info("window opened: " + WindowName());

    if (isWaitingData) {
        // Listed but invisible until its data has arrived.
        if (animator) animator->SetEnabled(false);
        if (content) content->SetLocalScale({0, 0, 0});
        return;
    }
    Show();
}

void WindowBase::BindAniEvent() {
    auto* relay = gameObject()->GetComponentInChildren<WindowAniEvent>(true);
    if (!relay) return;
    // The handlers look the window up when the event fires, so one that arrives after it is gone
    // does nothing.
    engine::Ref<WindowBase> self(this);
    relay->OnCloseAniEndEvent = [self] {
        if (WindowBase* w = self.get()) w->OnCloseAniEnd();
    };
    relay->OnOpenAniEndEvent = [self] {
        if (WindowBase* w = self.get()) w->OnOpenAniEnd();
    };
}

void WindowBase::Show() {
    if (parameter->IsPlayOpenCloseAnime) {
        ForbidInput(true);
        isInAni_ = true;
        if (animator) animator->SetEnabled(true);
        PlayPopupSound(true);
        if (animator) animator->Play("PopupOpen", 0, 0);
        if (content) content->SetLocalScale({0, 0, 0});
        gameObject()->SetActive(true);
        if (!animator) {
            // Without an animator no end event would ever come and input would stay blocked.
            engine::Log::Error("window '" + WindowName() + "' has no animator on its content; opened without animation");
            // isInAni_ is already true here, so the handler passes its guard and lifts the block.
            OnOpenAniEnd();
        }
    } else {
        // Here OnOpen runs before the object is activated; in the animated path it waits for the
        // clip's end.
        OnOpen(parameter);
        if (animator) animator->SetEnabled(false);
        gameObject()->SetActive(true);
    }
}

void WindowBase::OnReceiveDataFromServer() {
    if (!isWaitingData) return;
    isWaitingData = false;
    Show();
}

void WindowBase::CloseWindow() {
    // A second call during a close stops here, so the close hook and OnClose run once.
    if (isInAni_ || !isOpen_ || isInCloseAni_) return;
    isInCloseAni_ = true;
    OnCloseBeforeAni();
    if (parameter && parameter->OnClose) {
        NoParameterDel onClose = parameter->OnClose;
        onClose();
    }
    // A window still waiting for its data has its animator off: an animated close would
    // never reach its end event and would leave input blocked, so it closes at once.
    const bool animate = parameter && parameter->IsPlayOpenCloseAnime && !isWaitingData && animator;
    if (animate) {
        ForbidInput(true);
        isInAni_ = true;
        animator->SetEnabled(true);
        animator->Play("PopupClose", 0, 0);
        PlayPopupSound(false);
        return;
    }
    // Clearing this makes data that arrives after the close a no-op in OnReceiveDataFromServer.
    isWaitingData = false;
    // This path never blocked input, so the close end must not lift a block that another window's
    // animation may hold.
    closingWithoutAni_ = true;
    OnCloseAniEnd();
    closingWithoutAni_ = false;
}

void WindowBase::OnCloseAniEnd() {
    // isOpen_ turns false below, so a repeated end event is dropped here.
    if (!isOpen_ || !isInCloseAni_) return;
    if (!closingWithoutAni_) ForbidInput(false);
    OnClose(parameter);
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject(), DESTROY_DELAY);
    if (BaseUIManager* m = baseUIManager.get()) m->RemoveWindow(this);
    isInAni_ = false;
    isOpen_ = false;
    engine::Log::Info("window closed: " + WindowName());
    // Comes last, when the manager has dropped the window and the flags are reset, so the callback
    // may open the next one.
    if (parameter && parameter->OnCloseAniEnd) {
        NoParameterDel onCloseAniEnd = parameter->OnCloseAniEnd;
        onCloseAniEnd();
    }
}

void WindowBase::OnOpenAniEnd() {
    if (!isInAni_ || isInCloseAni_) return;
    ForbidInput(false);
    OnOpen(parameter);
    isInAni_ = false;
    isInOpenAni = false;
}

void WindowBase::Hide(bool isHide) {
    if (content) content->gameObject()->SetActive(!isHide);
}

void WindowBase::FixScrollbar(engine::Scrollbar* bar) {
    // Setting the value with notification would raise the change event this is called from again.
    if (bar && isInAni_) bar->SetValueWithoutNotify(1);
}

void WindowBase::ForbidInput(bool isForbid) {
    if (BaseUIManager* m = baseUIManager.get()) m->ForbidAllPlayerUIInput(isForbid);
}

void WindowBase::LateUpdate() {
    if (isInOpenAni)
        if (engine::ScrollRect* s = fixScrollRect.get()) s->SetVerticalNormalizedPosition(1);
}

void WindowBase::OnOpen(std::shared_ptr<WindowParameter>) {}
void WindowBase::OnClose(std::shared_ptr<WindowParameter>) {}
void WindowBase::OnOpenBeforeAni(std::shared_ptr<WindowParameter>) { isInOpenAni = true; }
void WindowBase::OnCloseBeforeAni() {}
void WindowBase::OnDestroy() {}
void WindowBase::OnClickBackButton() {}
void WindowBase::OnClickBackButtonCantUse() {}

void WindowBase::BindManager(BaseUIManager* manager) { baseUIManager = manager; }

void WindowBase::RunFollowUp(NoParameterDel& followUp) {
    if (!followUp) return;
    NoParameterDel next = std::move(followUp);
    // A moved-from function has no guaranteed state, so the slot is emptied explicitly before the
    // call, which may fill it again.
    followUp = nullptr;
    next();
}

void WindowBase::EndCloseThenRun(NoParameterDel& followUp) {
    // Read first, because the base close end clears isOpen_.
    const bool closing = IsOpen() && IsInCloseAni();
    // The qualified name bypasses virtual dispatch; an override that calls this helper would
    // otherwise recurse.
    WindowBase::OnCloseAniEnd();
    if (closing) RunFollowUp(followUp);
}
