// The loading icon of a story started on the island: it shows while the story loads and
// goes once the story shows its first page, whether that page is text or a map action.
#include "game/island/MapStoryFlow.h"
#include "tests/game/island/ADVTestFixture.h"

namespace {

using State = engine::vn::AdvEngine::State;

class MapStoryFlowIconTest : public ADVTestFixture {
protected:
    void SetUp() override {
        ADVTestFixture::SetUp();
        flow = engine::GameObject::Create(MapStoryFlow::DRIVER_OBJECT)->AddComponent<MapStoryFlow>();
        flow->adv = adv;
        flow->cameraController = island;
        flow->mapObjManager = island;
        flow->charaManager = island;
    }
    MapStoryFlow* flow = nullptr;
};

TEST_F(MapStoryFlowIconTest, TheIconGoesWhenTheStoryShowsItsFirstPage) {
    struct Row {
        const char* what;
        int story;
        State first;  // what the story shows first
    };
    for (const Row& r : {Row{"a story that opens on text", 2, State::Text},
                         Row{"a story that opens on a map action", 1, State::Custom}}) {
        SCOPED_TRACE(r.what);
        flow->PlayADV(r.story);
        EXPECT_TRUE(ui->isLoadingIconShown()) << "the icon shows while the story loads";
        // A map action is relayed within its frame, so its row may already have passed.
        ASSERT_TRUE(FramesUntil(
            [&] { return Engine() && (Engine()->state() == r.first || Engine()->state() == State::Text); }, 300));
        Frames(1);
        EXPECT_FALSE(ui->isLoadingIconShown());
        if (r.first == State::Text) {
            // Once gone, this play leaves the icon to whoever shows it next (a map action
            // still hides it, as every map action does).
            ui->ShowLoadingIcon(true);
            Frames(3);
            EXPECT_TRUE(ui->isLoadingIconShown());
            ui->ShowLoadingIcon(false);
        }
        // The next row starts with no engine loaded.
        adv->ClearAll();
        Frames(2);
    }
}

}  // namespace
