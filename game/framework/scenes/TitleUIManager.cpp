/*
 * Runs the title screen: it reveals the logo and the tap prompt when their conditions are met,
 * opens the main window and leads to the loading scene. Init hides both images, and Update then
 * polls OrvaneResManager each frame, so the order in which the logo and the SDK start arrive does
 * not matter. g_title holds the current manager for Instance().
 */
#include "game/framework/scenes/TitleUIManager.h"

#include "engine/core/GameObject.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/scenes/TitleMainWindow.h"
#include "game/framework/util/Helper.h"
#include "game/services/OrvaneResManager.h"
#include "game/services/OrvaneSDKManager.h"

#include <vector>

LUMORA_REGISTER(TitleUIManager);

namespace {
engine::Ref<TitleUIManager> g_title;

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* i = image.get()) i->gameObject()->SetActive(shown);
}
// A missing image also counts as not shown, so Update tests the reference itself before using it.
bool IsShown(const engine::Ref<engine::Image>& image) {
    engine::Image* i = image.get();
    return i && i->gameObject()->activeSelf();
}
}  // namespace

TitleUIManager* TitleUIManager::Instance() { return g_title.get(); }

void TitleUIManager::Init() {
    // While a title manager exists, a further Init does nothing, for the same object or for
    // another one.
    if (g_title) return;
    // Set before the base Init, so that code running inside it can already find the manager
    // through Instance().
    g_title = this;
    BaseUIManager::Init();
    SetShown(myImg_Logo, false);
    SetShown(myRender_TapToStart, false);
}

void TitleUIManager::Update() {
    BaseUIManager::Update();
    OrvaneResManager* orvane = OrvaneResManager::instance();
    if (!orvane) return;
    // Needs both the downloaded sprite and the image. Once the logo is active this is skipped, so
    // the sprite is not assigned again every frame.
    if (orvane->myImg_Logo && myImg_Logo && !IsShown(myImg_Logo)) {
        myImg_Logo->sprite = orvane->myImg_Logo;
        SetShown(myImg_Logo, true);
    }
    // Independent of the logo: the prompt appears as soon as the SDK has started, even if no logo
    // ever arrives.
    if (myRender_TapToStart && !IsShown(myRender_TapToStart) && orvane->isSDKStarted.load())
        SetShown(myRender_TapToStart, true);
}

void TitleUIManager::TitleTransition() {
    // The title is being left: no further tap may start anything.
    ForbidAllPlayerUIInput(true);
    // The list is built on the first call and kept; each transition picks one entry at random.
    static const std::vector<SE> jingles = {SE::SE_137, SE::SE_138, SE::SE_139, SE::SE_140, SE::SE_141};
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(Helper::Random(jingles), true);
    // The scene change sits in the fade's callback, not after the call, so it waits for the fade
    // to report back. The callback captures nothing and so does not depend on this manager.
    FadeIn([] {
        if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Loading, nullptr);
    });
}

TitleMainWindow* TitleUIManager::OpenMainWindow() {
    TitleMainWindow* w = Open<TitleMainWindow>(std::make_shared<WindowParameter>(false));
    // Beneath everything else on its canvas: the publisher's logo stays tappable over the
    // whole-screen tap, and every later window covers both.
    if (w) w->transform()->SetAsFirstSibling();
    return w;
}

void TitleUIManager::OnClickOrvaneLogo() {
    if (OrvaneSDKManager* sdk = OrvaneSDKManager::instance()) sdk->gotoOrvaneGames();
}

void TitleUIManager::DisableLive2D() {
    LocalData::SetIsAniOffMode(false);
    LocalData::SetIsAniOffMode_Puzzle(false);
    Connections().SendAnimeOffData();
}
