#pragma once
// The base of every window: registration with the scene's window manager, the open and
// close sequences with or without the popup animation (and the variant that waits for
// server data), the delayed destruction and the back-key hooks.
//
// Template conventions: the window component on the root (a full-screen rectangle), a
// descendant "content" holding the animator (controller "Anim/PopupWindow", states
// "PopupOpen" and "PopupClose") and a WindowAniEvent that relays the clips' end events.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/framework/ui/UICanvas.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>
#include <string>

class BaseUIManager;

class WindowBase : public engine::Behaviour {
public:
    // Seconds between a window going away and its object being destroyed.
    static constexpr float DESTROY_DELAY = 0.01f;

    // --- template settings -------------------------------------------------------------
    bool IsCanOpenMultiple = false;
    bool IsCanCloseByBackButton = false;
    UICanvas ParentCanvas = UICanvas::Middle;
    ActionByBackButton actionByBackButton = ActionByBackButton::Close;
    engine::Ref<engine::ScrollRect> fixScrollRect;

    // --- state -------------------------------------------------------------------------
    bool IsOpen() const { return isOpen_; }
    bool isInAni() const { return isInAni_; }
    bool IsInCloseAni() const { return isInCloseAni_; }
    bool IsInOpenAni() const { return isInOpenAni; }
    bool IsWaitingData() const { return isWaitingData; }
    // The window's class name: the key for opening, finding, closing and its template.
    std::string WindowName() const { return TypeName(); }
    const std::shared_ptr<WindowParameter>& Parameter() const { return parameter; }
    engine::Transform* Content() const { return content.get(); }
    engine::Animator* WindowAnimator() const { return animator.get(); }
    BaseUIManager* Manager() const { return baseUIManager.get(); }

    // --- operations ---------------------------------------------------------------------
    // The manager runs this right after making the window.
    void OpenWindow(std::shared_ptr<WindowParameter> p);
    // Ignored while an open or close animation runs.
    void CloseWindow();
    // A window that waited for its data shows itself with this.
    void OnReceiveDataFromServer();
    // Hides or shows "content" without closing.
    void Hide(bool isHide);
    // Holds a scrollbar at its top while an animation runs (for scrollbar change events).
    void FixScrollbar(engine::Scrollbar* bar);
    // The manager that registered this window (set before OpenWindow, else searched).
    void BindManager(BaseUIManager* manager);

    // --- hooks, in slot order -----------------------------------------------------------
    virtual void OnOpen(std::shared_ptr<WindowParameter> p);
    virtual void OnClose(std::shared_ptr<WindowParameter> p);
    virtual void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p);
    virtual void OnCloseBeforeAni();
    void OnDestroy() override;
    virtual void OnCloseAniEnd();
    virtual void OnOpenAniEnd();
    virtual void OnClickBackButton();
    virtual void OnClickBackButtonCantUse();

    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("IsCanOpenMultiple", IsCanOpenMultiple);
        v("IsCanCloseByBackButton", IsCanCloseByBackButton);
        v("ParentCanvas", ParentCanvas);
        v("actionByBackButton", actionByBackButton);
        v("fixScrollRect", fixScrollRect);
    }

    static void Methods(auto& m) {
        m("CloseWindow", &WindowBase::CloseWindow);
        m("OnCloseAniEnd", &WindowBase::OnCloseAniEnd);
        m("OnOpenAniEnd", &WindowBase::OnOpenAniEnd);
    }

protected:
    // A follow-up kept for the end of the close animation: taken out of its slot (so it
    // runs once) and run.
    static void RunFollowUp(NoParameterDel& followUp);
    // The base close end first, then the follow-up, only when this end finishes a close
    // that was under way: the next window opens after this one is gone, so its own open
    // animation holds the input block (there is one switch for it).
    void EndCloseThenRun(NoParameterDel& followUp);
    // The parameter as the window's own class, or null for another class.
    template <class P>
    std::shared_ptr<P> ParameterAs() const {
        return std::dynamic_pointer_cast<P>(parameter);
    }
    // The first descendant (depth first, inactive included) with this name.
    engine::Transform* FindDescendant(const std::string& name) const;

    std::shared_ptr<WindowParameter> parameter;
    engine::Ref<engine::Animator> animator;
    engine::Ref<BaseUIManager> baseUIManager;
    engine::Ref<engine::Transform> content;
    bool isWaitingData = false;
    bool isInOpenAni = false;

private:
    void Show();
    void ForbidInput(bool isForbid);
    void BindAniEvent();

    bool isOpen_ = false;
    bool isInAni_ = false;
    bool isInCloseAni_ = false;
    // Set while a close without animation runs the close end (no input block to lift).
    bool closingWithoutAni_ = false;
};
