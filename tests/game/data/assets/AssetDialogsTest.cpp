// The asset layer's windows on a scene's window manager: the size prompt with only OK,
// and the failure dialog that sends the game back to the title.
#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/VideoSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFixture.h"
#include "game/data/assets/AssetBundleProcessor.h"
#include "game/data/assets/AssetDLSizeWindow.h"
#include "game/data/assets/AssetErrorDialog.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/ui/BaseUIManager.h"

namespace {

// Puts the StageTest scene's tree up for each test and finds its BaseUIManager, on which the
// windows open. Tests open a window through the asset layer, wait for it with WaitForWindow, press
// its button directly and then run frames until the close has taken effect.
class AssetDialogs : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        DataManager::Instance()->Init();
        auto prefab = engine::Resources::Load<engine::Prefab>("Scenes/StageTest");
        ASSERT_NE(prefab, nullptr);
        engine::GameObject* root = engine::Instantiate(*prefab);
        manager = root->GetComponentInChildren<BaseUIManager>();
        ASSERT_NE(manager, nullptr);
        Frames(2);
    }
    // Windows don't appear at once, so this runs up to 60 frames until one of type W exists. It
    // returns null if none came, which callers must check before use.
    template <class W>
    W* WaitForWindow() {
        for (int i = 0; i < 60 && !manager->GetWindow<W>(); ++i) Frames(1);
        return manager->GetWindow<W>();
    }
    BaseUIManager* manager = nullptr;
};

TEST_F(AssetDialogs, TheSizePromptOffersOnlyOkAndReportsItsClose) {
    bool closed = false;
    // 12.5 becomes "12.50MB": SizeText writes two decimals.
    ASSERT_TRUE(AssetDLSizeWindow::OpenPrompt("ダウンロードサイズ", AssetLoader::SizeText(12.5f), [&] { closed = true; }));
    AssetDLSizeWindow* w = WaitForWindow<AssetDLSizeWindow>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->title && w->text && w->btnOK);
    EXPECT_EQ(w->title->text, "ダウンロードサイズ");
    EXPECT_EQ(w->text->text, "12.50MB");
    EXPECT_TRUE(w->btnOK->activeSelf());
    EXPECT_EQ(w->gameObject()->transform()->Find("content/Yes"), nullptr);
    // Twenty idle frames show that the callback waits for the button and doesn't fire on opening.
    Frames(20);
    EXPECT_FALSE(closed);
    w->OnClick_OK();
    for (int i = 0; i < 60 && !closed; ++i) Frames(1);
    EXPECT_TRUE(closed);
}

TEST_F(AssetDialogs, TheFailureDialogIsATextWindowThatLeadsToTheTitle) {
    // Starting from Loading makes the final check for Title prove that the dialog changed the
    // scene.
    SceneSwitch::Instance()->nextSceneID = SceneSwitch::SceneID::Loading;
    AssetBundleProcessor* p = AssetBundleProcessor::Instance();
    bool ended = false;
    // The pointers are passed as parameters, not captured: a coroutine copies its parameters into
    // its frame, while captures would die with the temporary lambda at the end of the statement.
    p->StartCoroutine([](AssetBundleProcessor* proc, bool* end) -> engine::Routine {
        engine::Routine r = proc->OnNetError();
        // The flag after this line is set once OnNetError has run to its end, so it tells whether
        // the routine is still waiting on the dialog.
        co_await std::move(r);
        *end = true;
    }(p, &ended));
    TextWindow* w = WaitForWindow<TextWindow>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->title->text, "通信エラー");
    EXPECT_EQ(w->text->text, "通信状況が悪いため 中断してタイトルに戻ります");
    Frames(30);
    EXPECT_FALSE(ended) << "waits for the player";
    w->OnClick_OK();
    for (int i = 0; i < 100 && !ended; ++i) Frames(1);
    EXPECT_TRUE(ended);
    EXPECT_EQ(SceneSwitch::Instance()->nextSceneID, SceneSwitch::SceneID::Title);
}

}  // namespace
