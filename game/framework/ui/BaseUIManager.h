#pragma once
// The scene's window manager (one per scene, a subclass per scene). It owns the three
// canvases, the full-screen fade image, the loading icon and the input blocker, the cache
// of window templates and the list of open windows; it hands the back key to the newest
// window, fades the screen, and carries the dialogs several flows share.
//
// Scene layout: the manager's object has the descendants "BackCanvas", "MiddleCanvas" and
// "FrontCanvas"; the front canvas holds the fade image, "Loading" (with a text label among
// its children) and "ForbidAllUIInput" (a transparent full-screen image).
#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/data/requests/ObjKind.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/UICanvas.h"
#include "game/framework/ui/WindowBase.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/services/PaymentItemType.h"
#include "game/services/PurchaseSettings.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class BaseUIManager : public engine::Behaviour {
public:
    using UICanvas = ::UICanvas;

    static constexpr float DEFULT_WIDTH = 750;
    static constexpr float DEFULT_HEIGHT = 1334;
    static constexpr float SAFE_AREA_TOP = 44;
    static constexpr float SAFE_AREA_BOTTOM = 34;
    static constexpr float IPHONEX_HEIGHT = 812;

    // The most recently initialised manager (the current scene's); null once destroyed.
    static BaseUIManager* Instance();

    // --- set on the scene object ---------------------------------------------------------
    engine::Ref<engine::Image> fadeImage;
    float fadeTime = 2;
    // Templates the scene carries itself (entered in the cache by Init).
    std::vector<std::shared_ptr<engine::Prefab>> windowTemplates;
    PurchaseSettings Setting;

    // --- texts (filled by InitTranslate) ----------------------------------------------------
    std::string TITLE_FOR_TUTORIAL, TEXT_FOR_TUTORIAL, TITLE_COIN_SHORT, TEXT_COIN_SHORT;

    // --- state ------------------------------------------------------------------------------
    // Open windows in the order they registered; the last is the newest. Windows already
    // destroyed are left out.
    std::vector<WindowBase*> NowOpenWindows() const;
    engine::Canvas* BackCanvas() const { return backCanvas_.get(); }
    engine::Canvas* MiddleCanvas() const { return middleCanvas_.get(); }
    engine::Canvas* FrontCanvas() const { return frontCanvas_.get(); }
    engine::Image* ForbidAllUIInputImage() const { return forbidAllUIInput.get(); }
    engine::GameObject* LoadingIcon() const { return loading.get(); }
    bool IsMacthWidth() const { return isMacthWidth; }
    bool IsInFade() const { return isInFade_; }
    bool IsDevPurchase() const { return Setting.TypeOfPurchase == PurchaseSettings::PurchaseType::DEVELOPMENT; }
    bool IsInitialized() const { return initialized_; }
    bool isLoadingIconShown() const;
    bool IsForbidAllPlayerUIInput() const;
    // Templates in the cache (name -> template) and the scene's array.
    const std::map<std::string, std::shared_ptr<engine::Prefab>>& WindowCache() const { return windowCache; }

    // --- virtual operations, in slot order ----------------------------------------------
    virtual void Init();
    void Update() override;  // the per-frame step: the back key
    virtual void ClearAll();
    virtual engine::Routine PrepareWindowCache();

    // --- windows ---------------------------------------------------------------------------
    // Opens a window of class T; none when an open copy allows no more, or no template.
    template <class T>
    T* Open(std::shared_ptr<WindowParameter> p = nullptr, bool IsCanOpenMultiple = false) {
        return dynamic_cast<T*>(OpenWindowNamed(engine::GetTypeName<T>(), std::move(p), IsCanOpenMultiple));
    }
    // The same by class name, without the copies flag.
    WindowBase* Open(const std::string& windowName, std::shared_ptr<WindowParameter> p = nullptr);
    // The oldest open window of class T.
    template <class T>
    T* GetWindow() const {
        return dynamic_cast<T*>(GetWindow(engine::GetTypeName<T>()));
    }
    WindowBase* GetWindow(const std::string& windowName) const;
    // Asks the oldest open window of class T to close.
    template <class T>
    void Close() {
        Close(engine::GetTypeName<T>());
    }
    void Close(const std::string& windowName);
    // Asks every open window of class T to close, oldest first.
    template <class T>
    void CloseAll() {
        CloseAll(engine::GetTypeName<T>());
    }
    void CloseAll(const std::string& windowName);
    void AddWindow(WindowBase* wb);
    void RemoveWindow(WindowBase* wb);

    // --- screen -----------------------------------------------------------------------------
    void FadeIn(NoParameterDel onOver = nullptr);
    void FadeOut(NoParameterDel onOver = nullptr);
    void Black();
    bool IsBack() const;
    void ShowLoadingIcon(bool isShow, const std::string& msg = "");
    void ForbidAllPlayerUIInput(bool isForbid);
    void SetupByDevice(engine::RectTransform* window) const;

    // --- shared dialogs ---------------------------------------------------------------------
    void QuitApp();
    void OpenWindowOnCoinShortage();
    void CheckAge(BoolParameterDel callback);
    void OpenPurchaseWindow(ObjKind kind);
    void OpenPurchaseWindowNow(ObjKind kind);
    void SettingPurchaseManager(ObjKind kind, PaymentItemType type, BoolParameterDel callback);

    // --- tutorial guides --------------------------------------------------------------------
    void OpenTutorial(KindTutorial kind, NoParameterDel callback, bool isUpData);
    void ShowTutorialWindow(int tutorialWindowMasterID, NoParameterDel onClose, NoParameterDel onOpen);
    void CloseTutorialWindow();
    bool IsTutorialWindowOpen() const;
    void OnClickBackInTutorial();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("fadeImage", fadeImage);
        v("fadeTime", fadeTime);
        v("windowTemplates", windowTemplates);
        v("Setting", Setting);
    }

protected:
    void InitTranslate();
    void SetupByScreenSize();
    // Replaces the template cache and array with an empty array of `count` entries.
    void ResetWindowCache(size_t count);
    // The template of a window not in the cache yet: "UI/<name>". A scene whose windows
    // sit in folders of their own looks there.
    virtual std::shared_ptr<engine::Prefab> FindWindowTemplate(const std::string& name);

    std::map<std::string, std::shared_ptr<engine::Prefab>> windowCache;
    engine::Ref<engine::Image> forbidAllUIInput;
    engine::Ref<engine::GameObject> loading;
    bool isMacthWidth = false;
    int autoTimerID = -1;

private:
    WindowBase* OpenWindowNamed(const std::string& name, std::shared_ptr<WindowParameter> p,
                                bool IsCanOpenMultiple, bool useCopiesFlag = true);
    bool CanOpen(const std::string& name) const;
    WindowBase* LoadWindow(const std::string& name);
    void StartFade(engine::Color from, engine::Color to, bool hideAtEnd, NoParameterDel onOver);
    void SuspendNotifications();

    std::vector<engine::Ref<WindowBase>> nowOpenWindows_;
    engine::Ref<engine::Canvas> backCanvas_, middleCanvas_, frontCanvas_;
    bool isInFade_ = false;
    bool initialized_ = false;
};
