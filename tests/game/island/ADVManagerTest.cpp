// The story bridge: scenario choice, the row hook, custom messages, a story played
// headless with its names and map actions, and the story without a master row.
#include "engine/chara2d/CharaModel.h"
#include "engine/render/VideoSystem.h"
#include "engine/vn/AdvCharacterLayer.h"
#include "game/data/master/ADVCharaMaster.h"
#include "game/data/net/LocalData.h"
#include "game/island/ADVTestFixture.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/UtageCustomFile.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/StoryCharaModel.h"
#include "game/meta/MapMainWindow.h"

#include <cstdlib>
#include <iterator>
#include <utility>
#include <vector>

using State = engine::vn::AdvEngine::State;

namespace {

// The key sits in the second column, so the row hook's result is read back with Cell(1). Command
// and Text only fill the other columns; a test that needs a real command passes it as the first
// argument.
engine::vn::ScenarioRow Row(const std::string& command, const std::string& key) {
    auto header = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"Command", "Arg1", "Text"});
    return engine::vn::ScenarioRow(header, {command, key, ""}, 1);
}

// The arguments start at Arg3, because the first three cells hold the command, the receiver's name
// and its method. At most four fit the header (Arg3 to Arg6). With an empty list the row has three
// cells for seven columns, which gives the case of a row that ends before Arg3.
std::shared_ptr<engine::vn::AdvCustomMessageCommand> Custom(std::vector<std::string> args) {
    auto header = std::make_shared<const std::vector<std::string>>(
        std::vector<std::string>{"Command", "Arg1", "Arg2", "Arg3", "Arg4", "Arg5", "Arg6"});
    std::vector<std::string> cells{"SendMessage", "ADVManager", "ReceiveCustomMessage"};
    cells.insert(cells.end(), args.begin(), args.end());
    return std::make_shared<engine::vn::AdvCustomMessageCommand>(engine::vn::ScenarioRow(header, cells, 1));
}

}  // namespace

TEST_F(ADVTestFixture, TheRowHookPutsCostumesAndStillPicturesIntoCharacterKeys) {
    // The costume part works only off local data, so the table needs a server player. The last
    // block of this test switches to Local and expects the same cat to keep its plain key.
    dm->ServerType = ServerType::DebugServer;
    auto cat3 = std::make_shared<CharacterList>();
    cat3->master_id = 3;
    auto cat4 = std::make_shared<CharacterList>();
    cat4->master_id = 4;
    cat4->costume_id = 77;
    auto cat6 = std::make_shared<CharacterList>();
    cat6->master_id = 6;
    cat6->costume_id = 78;  // equipment whose obj_id is 0: no costume model
    dm->SetDataList<CharacterList>({cat3, cat4, cat6});
    auto equip = [](int id, int obj) {
        auto e = std::make_shared<MasterCharacterEquipment>();
        e->id = id;
        e->obj_id = obj;
        return e;
    };
    // The costume number in a key is the equipment's obj_id, not its id: cat4 wears 77, whose
    // obj_id is 5, so the key becomes cat004_05. Equipment 78 has obj_id 0, so cat6 gets only its
    // padded number.
    dm->SetDataList<MasterCharacterEquipment>({equip(77, 5), equip(78, 0)});
    auto kuro = std::make_shared<ADVCharaMaster>();
    kuro->param = "kuro";
    dm->SetDataList<ADVCharaMaster>({kuro});
    struct Case {
        bool aniOff;
        std::string in, out;
    } cases[] = {
        {true, "cat3", "cat003_pic"},     {true, "cat4", "cat004_05_pic"},  {true, "cat6", "cat006_pic"},
        {true, "boy", "boy_pic"},         {true, "boy_pic", "boy_pic"},     {true, "kitty", "kitty"},
        {true, "kitty2", "kitty2_pic"},   {true, "kuro", "kuro_pic"},       {true, "maid", "maid_pic"},
        {true, "cat7", "cat7_pic"},       {true, "bg_port", "bg_port"},     {true, "", ""},
        {false, "cat003_pic", "cat003"},  {false, "cat3", "cat003"},        {false, "cat4_pic", "cat004_05"},
        {false, "cat1_2_3", "cat1_2_3"},  {false, "cat7", "cat7"},          {false, "boy_pic", "boy"},
        {false, "ADVManager", "ADVManager"},
    };
    // With animation off a character's key ends in _pic, added only once (boy_pic stays as it is);
    // with animation on the ending is taken away. The costume goes before the ending, as in
    // cat004_05_pic. Cat 7 is not in the player's list, so its number is not padded: cat7 becomes
    // cat7_pic.
    for (auto& c : cases) {
        adv->isAniOffMode = c.aniOff;
        auto row = Row("", c.in);
        adv->CheckAdvCommand(row);
        EXPECT_EQ(row.Cell(1), c.out) << (c.aniOff ? "off: " : "on: ") << c.in;
    }
    // On local data the costume part leaves keys alone.
    dm->ServerType = ServerType::Local;
    // The cat list and the costume are still those of the table, so the server type alone explains
    // why cat4 is now neither padded nor given its costume number.
    adv->isAniOffMode = false;
    auto row = Row("", "cat4");
    adv->CheckAdvCommand(row);
    EXPECT_EQ(row.Cell(1), "cat4");
}

TEST_F(ADVTestFixture, CharacterKeysAndCatIds) {
    struct Case {
        std::string key;
        bool chara;
        int id;
    } cases[] = {
        {"cat7", true, 7},     {"cat007", true, 7},   {"cat003_05", true, 3}, {"cat003_pic", false, 3},
        {"cat1_2_3", true, -1}, {"catx", true, 0},    {"cat", false, 0},      {"boy", true, -1},
        {"girlblack", true, -1}, {"lulla1", true, -1}, {"lulla", false, -1},   {"quillo", true, -1},
        {"dog", false, -1},
    };
    // The two functions answer separately and neither may stand in for the other: cat003_pic has
    // the id 3 but is no character name, while boy is a character name without a cat id. An id of
    // 0 means a cat prefix without a number (catx); -1 covers keys of other kinds and cat1_2_3,
    // which has too many parts.
    for (auto& c : cases) {
        EXPECT_EQ(ADVManager::IsCharaName(c.key), c.chara) << c.key;
        EXPECT_EQ(ADVManager::GetCatIDFromAdvName(c.key), c.id) << c.key;
    }
}

TEST_F(ADVTestFixture, AStoryIsPlayedForTheHerosSex) {
    std::string name;
    // No expected result is -5, so the check for 1 below shows that the call has really written
    // the category.
    int category = -5;
    ADVManager::StoryIDToStartPara(5, name, category);
    EXPECT_EQ(name, "boy_main_005");
    EXPECT_EQ(category, 1);
    // Sex 2 selects the girl's scenario; the fixture's user before this line gets the boy's. The
    // story number is padded to three digits in both, so 1 becomes girl_main_001.
    dm->GetData<UserInfo>()->sex = 2;
    ADVManager::StoryIDToStartPara(1, name, category);
    EXPECT_EQ(name, "girl_main_001");
    engine::LogCapture log;
    // The name still holds girl_main_001 from the call before. An unknown id must therefore clear
    // both outputs, not just leave them alone, or the caller would start the previous story.
    ADVManager::StoryIDToStartPara(404, name, category);
    EXPECT_EQ(name, "");
    EXPECT_EQ(category, 0);
    EXPECT_TRUE(log.Contains("story ID '404' cann't find master data............"));
}

TEST_F(ADVTestFixture, CustomMessagesBecomeMapActionsWithTheirArguments) {
    using A = ADVParam::Action;
    struct Case {
        std::vector<std::string> args;
        A type;
        ADVParam::Value a4, a5, a6;
    } cases[] = {
        {{""}, A::ErrorPopup, {}, {}, {}},
        {{}, A::ErrorPopup, {}, {}, {}},
        {{"MapFocus", "1", "2"}, A::ErrorPopup, {}, {}, {}},
        {{"mapfoucs"}, A::ErrorPopup, {}, {}, {}},
        {{"ShowPopup", "題", "本文"}, A::ShowPopup, std::string("題"), std::string("本文"), {}},
        {{"ShowPopup"}, A::ShowPopup, std::string(), std::string(), {}},
        {{"MapFoucs", "1.5", "-2"}, A::MapFoucs, 1.5f, -2.0f, {}},
        {{"MoveMapChara", "", "3"}, A::MoveMapChara, 0.0f, 3.0f, {}},
        {{"CreateMapObj", "12"}, A::CreateMapObj, 12, 0.0f, 0.0f},
        {{"DeleteMapObj", "49", "1.5", "-1"}, A::DeleteMapObj, 49, 1.5f, -1.0f},
        {{"Hide3DChara", "1"}, A::Hide3DChara, 1, {}, {}},
        {{"CameraTeleport", "3", "0.5", "2"}, A::CameraTeleport, 3, 0.5f, 2.0f},
        {{"TextAlignment", "250"}, A::TextAlignment, 250, {}, {}},
        {{"StopSkip", "x"}, A::StopSkip, {}, {}, {}},
        {{"UnlockNextArea"}, A::UnlockNextArea, {}, {}, {}},
        {{"Show3DChara"}, A::Show3DChara, {}, {}, {}},
        {{"StopMapBGM"}, A::StopMapBGM, {}, {}, {}},
    };
    // Action names must match exactly: MapFoucs is the spelling that works, while MapFocus and
    // mapfoucs become ErrorPopup. Each action sets the types of its own arguments: "12" is the int
    // 12 for CreateMapObj, but "3" is 3.0f for MoveMapChara. Missing or empty numbers become zero,
    // missing popup texts become empty strings, and arguments that an action does not use stay
    // unset, as the "x" after StopSkip shows.
    for (auto& c : cases) {
        ADVParam p = ADVParam::ToADVParam(Custom(c.args), nullptr, false);
        SCOPED_TRACE(c.args.empty() ? "(no Arg3)" : c.args[0]);
        EXPECT_EQ(p.Type, c.type);
        EXPECT_EQ(p.Arg4, c.a4);
        EXPECT_EQ(p.Arg5, c.a5);
        EXPECT_EQ(p.Arg6, c.a6);
        EXPECT_FALSE(p.IsFirstPlay);
    }
    // The bridge holds the row until the action lets it go; without a callback at once.
    auto held = Custom({"StopSkip"});
    std::vector<ADVParam> got;
    // This callback only stores the param and does not answer, so the row has to stay on hold
    // after ReceiveCustomMessage returns.
    adv->onADVCall = [&](ADVParam p) { got.push_back(p); };
    adv->ReceiveCustomMessage(held);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(held->IsWait());
    // The stored param is a copy, yet it releases the row: the waiting state belongs to the shared
    // command, so an action may keep its param and answer much later.
    got[0].ContinueADV();
    EXPECT_FALSE(held->IsWait());
    // The callback refers to the local vector, so it is taken away before the next message.
    // Without a listener nobody would ever call ContinueADV, which is why the row below must not
    // wait at all.
    adv->onADVCall = nullptr;
    auto free = Custom({"StopSkip"});
    adv->ReceiveCustomMessage(free);
    EXPECT_FALSE(free->IsWait());
}

TEST_F(ADVTestFixture, AStoryPlaysWithTheNamesAndAsksForEachMapActionOnce) {
    std::vector<std::string> actions;
    std::vector<std::string> pages;
    int over = 0;
    ADVOverParam result;
    // Cleared first, so that the 1 checked after PlayADV can only come from this play. That check
    // stands before the first frame, so PlayADV has to note the story at once.
    LocalData::SetInterruptedStoryID(0);
    adv->PlayADV(
        1, "boy_main_001", 1,
        [&](ADVParam p) {
            // The action's name is noted as the scenario writes it, before the executor acts on
            // it. The list therefore shows what the story asked for, whatever the island makes of
            // it.
            actions.push_back(p.command->ParseCellText("Arg3"));
            MapActionExecutor(island, island, island).OnADVCall(p);
            island->Arrive();
        },
        [&](ADVOverParam p) {
            ++over;
            result = p;
        },
        true);
    EXPECT_EQ(LocalData::InterruptedStoryID(), 1);
    ASSERT_TRUE(PlayUntil([&] {
        // The condition is polled many times while one page stands, so a page is added only when
        // speaker or text differs from the last one. Two equal pages in a row would count as one.
        if (Message() && Engine()->state() == State::Text &&
            (pages.empty() || pages.back() != Message()->Speaker() + ":" + Message()->PageText()))
            pages.push_back(Message()->Speaker() + ":" + Message()->PageText());
        // The ShowPopup action opens a window that somebody has to confirm. The click waits until
        // the window is open and its animation is over.
        if (auto* w = ui->GetWindow<TextWindow>(); w && w->IsOpen() && !w->isInAni()) w->OnClick_OK();
        return over > 0;
    }, 3000));
    EXPECT_EQ(over, 1);
    EXPECT_EQ(result.StoryId, 1);
    EXPECT_EQ(result.Category, 1);
    EXPECT_TRUE(result.IsFirstPlay);
    // The checks below read the first two pages by index, so a shorter story has to stop the test
    // here.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages[0], "みけこ:板が古くなってるにゃ。みんなで直そう！") << "an owned cat's own name";
    EXPECT_EQ(pages[1], "ユウ:よし、桟橋を直そう！ みけこもいっしょに来てね。");
    for (auto& p : pages) EXPECT_EQ(p.find("${"), std::string::npos) << p;
    // The whole list is compared, so an action that is lost, asked for twice or out of order fails
    // here. TextAlignment stands twice because two rows ask for it.
    EXPECT_EQ(actions, (std::vector<std::string>{"TextAlignment", "TextAlignment", "MoveMapChara", "MapFoucs",
                                                 "CreateMapObj", "DeleteMapObj", "ShowPopup"}));
    EXPECT_EQ(island->calls.front(), "HideChara 0");
    EXPECT_EQ(island->calls.back(), "ShowChara");
    EXPECT_TRUE(island->IsExist(1));
    EXPECT_FALSE(island->IsExist(49));
    EXPECT_FALSE(adv->isPlay) << "the engine is cleared at the end";
    EXPECT_FALSE(adv->utageObj);
}

TEST_F(ADVTestFixture, AStoryWithoutAMasterRowIsNotPlayed) {
    engine::LogCapture log;
    int over = 0;
    ADVOverParam result;
    // The screen starts black, so the check that it is no longer black at the end proves a real
    // fade back.
    ui->Black();
    std::string name;
    int category = 0;
    ADVManager::StoryIDToStartPara(404, name, category);
    // The failed lookup hands on an empty name and category 0. The last argument asks for a first
    // play, yet the result must say otherwise, and the over callback must still come so that the
    // caller can go on.
    adv->PlayADV(404, name, category, nullptr, [&](ADVOverParam p) {
        ++over;
        result = p;
    }, true);
    EXPECT_FALSE(adv->utageObj) << "no engine is loaded";
    ASSERT_TRUE(FramesUntil([&] { return over > 0; }, 100));
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(result.IsFirstPlay) << "nothing is reported to the server for it";
    EXPECT_FALSE(ui->IsBack()) << "the screen fades back";
    EXPECT_TRUE(log.Contains("has no scenario"));
}

TEST_F(ADVTestFixture, AStorySceneWithAStillPictureAndAMessage) {
    // The setting is held by LocalData and not by this test, so it is put back at the end for the
    // tests that follow.
    LocalData::SetIsAniOffMode(true);
    // Each map action is answered at once. Without ContinueADV the story would stay on its first
    // action row and never reach the text.
    adv->PlayADV(2, "boy_main_002", 1, [](ADVParam p) { p.ContinueADV(); }, nullptr, true);
    ASSERT_TRUE(FramesUntil([&] { return Engine() && Engine()->state() == State::Text; }, 200));
    // The text state can come while the screen is still dark or the message is still being
    // written, so the picture waits for all three: no fade, no black, and the full text.
    ASSERT_TRUE(FramesUntil([&] { return !ui->IsInFade() && !ui->IsBack() && Message()->IsRevealed(); }, 200));
    EXPECT_TRUE(Engine()->characterLayer->IsShown("cat001_pic")) << "animation off: the still picture";
    EXPECT_EQ(Engine()->CurrentBg(), "bg_port");
    std::string png = std::string(LUMORA_GENERATED_DIR) + "/../story_scene.png";
    // The order matters: the request comes first, then one frame is drawn, and only then are the
    // screenshot and the pixels read.
    engine::VideoSystem::RequestCapture();
    Frames(1);
    ASSERT_TRUE(engine::VideoSystem::SaveScreenshot(png));
    if (const char* copy = std::getenv("LUMORA_STORY_PNG")) engine::VideoSystem::SaveScreenshot(copy);
    // The box is opaque: inside it, below the text, nothing of the picture behind shows.
    const engine::Color box = engine::VideoSystem::ReadPixel(600, 1200);
    // Colour parts run from 0 to 1 and are scaled to 255 here. The tolerance of one step leaves
    // room for rounding, while a box that let the picture through would be off by more wherever
    // the two colours differ clearly.
    EXPECT_NEAR(box.r * 255, 0xff, 1);
    EXPECT_NEAR(box.g * 255, 0xfa, 1);
    EXPECT_NEAR(box.b * 255, 0xf0, 1);
    LocalData::SetIsAniOffMode(false);
}

// The end of a story on the island: everything goes dark together, and as the screen comes
// back from black only the island is there, not the story's picture, cats or skip button.
TEST_F(ADVTestFixture, TheIslandComesBackFromBlackWithoutTheStory) {
    LocalData::SetIsAniOffMode(true);
    int over = 0;
    adv->PlayADV(2, "boy_main_002", 1, [](ADVParam p) { p.ContinueADV(); }, [&](ADVOverParam) { ++over; }, true);
    ui->ShowLoadingIcon(false);  // this fixture's island never logs in
    ASSERT_TRUE(FramesUntil([&] { return Engine() && Engine()->state() == State::Text; }, 200));
    ASSERT_TRUE(FramesUntil([&] { return !ui->IsInFade() && !ui->IsBack() && Message()->IsRevealed(); }, 200));
    // The button has to exist during the story, or its absence from the picture later on would
    // prove nothing.
    ASSERT_NE(Engine()->FindUiObject("SkipButton"), nullptr);
    ASSERT_TRUE(PlayUntil([&] { return Engine()->IsEnd(); }, 3000));
    // Halfway back from black (the island was shown again in the dark).
    ASSERT_TRUE(FramesUntil([&] {
        return !island->calls.empty() && island->calls.back() == "ShowChara" && ui->fadeImage->color.a < 0.6f;
    }, 200));
    // The loop above may end only while the fade still runs. Once it is over the story is cleared,
    // and the checks on a hidden but living story would have nothing to look at.
    ASSERT_TRUE(ui->IsInFade());
    ASSERT_TRUE(adv->utageObj) << "the story is cleared only once the fade is over";
    // The story is hidden first and cleared later. In between its object lives on but is inactive,
    // so the brightening screen cannot show it.
    EXPECT_FALSE(adv->utageObj->activeInHierarchy());
    // Where the skip button, the sky of the story's picture and its cat stood.
    const std::pair<int, int> spots[] = {{655, 110}, {100, 400}, {180, 1000}};
    engine::VideoSystem::RequestCapture();
    Frames(1);
    // Read after the captured frame and before any other, so that the alpha belongs to the pixels
    // read below. The fade goes on with each frame.
    const float dark = ui->fadeImage->color.a;
    std::vector<engine::Color> during;
    for (auto [x, y] : spots) during.push_back(engine::VideoSystem::ReadPixel(x, y));
    ASSERT_TRUE(FramesUntil([&] { return over == 1 && !ui->IsInFade(); }, 200));
    EXPECT_FALSE(adv->utageObj);
    engine::VideoSystem::RequestCapture();
    Frames(1);
    // The same island under the fade image's black.
    for (size_t i = 0; i < std::size(spots); ++i) {
        const engine::Color after = engine::VideoSystem::ReadPixel(spots[i].first, spots[i].second);
        // Black with alpha d over a colour c leaves c * (1 - d): an island red of 0.8 under an
        // alpha of 0.5 must have been 0.4. A leftover of the story at that spot would change the
        // colour during the fade but not the one after it.
        EXPECT_NEAR(during[i].r, after.r * (1 - dark), 0.02f) << spots[i].first << "," << spots[i].second;
        EXPECT_NEAR(during[i].g, after.g * (1 - dark), 0.02f) << spots[i].first << "," << spots[i].second;
        EXPECT_NEAR(during[i].b, after.b * (1 - dark), 0.02f) << spots[i].first << "," << spots[i].second;
    }
    LocalData::SetIsAniOffMode(false);
}

// With bundles the story's texts still come from the built-in resources: the lower-case
// name that the file loader makes first misses there (the folder is "Scenario"), which is
// expected and not worth a warning; a scenario that is really missing still is one.
TEST_F(ADVTestFixture, AScenarioWithBundlesIsReadWithoutAWarningForTheLowerCaseName) {
    engine::vn::AdvFileManager files;
    struct Case {
        const char* file;
        bool found;
    } cases[] = {{"map_adv_testpro/Scenario/girl_main_001.txt", true},
                 {"map_adv_testpro/Scenario/boy_Opening_Story.txt", true},
                 {"map_adv_testpro/Scenario/girl_main_999.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case, so that a message from one scenario cannot count for the
        // next.
        engine::LogCapture log;
        UtageCustomFile file(files, c.file, engine::vn::AdvFileType::Text);
        bool loaded = false, failed = false;
        // The callbacks write to locals of this loop round, and the coroutine runs with the
        // frames, so the wait below has to see one of the two flags before the round ends.
        adv->StartCoroutine(file.Load([&] { loaded = true; }, [&] { failed = true; }));
        ASSERT_TRUE(FramesUntil([&] { return loaded || failed; }, 5));
        EXPECT_EQ(loaded, c.found);
        if (c.found) {
            EXPECT_NE(file.text.find("Command"), std::string::npos);
            EXPECT_FALSE(log.Contains("not found")) << log.Text();
        } else {
            EXPECT_TRUE(log.Contains("not found: map_adv_testpro/Scenario/girl_main_999")) << log.Text();
        }
    }
}

// The heads-up display goes while a story is told (the story's skip button stands where
// the stars counter is) and comes back with the island.
TEST_F(ADVTestFixture, TheIslandsDisplayIsHiddenDuringAStory) {
    if (!ui->MainWindow()) ui->OpenMainWindow();
    ASSERT_TRUE(FramesUntil([&] { return ui->MainWindow() != nullptr; }, 30));
    MapMainWindow* main = ui->MainWindow();
    ASSERT_NE(main->Content(), nullptr) << "the display's parts sit under its content";
    ASSERT_TRUE(main->numCoin && main->catTouchTips) << "the references reach into the content";
    ui->ShowLoadingIcon(false);
    // The counter is visible before the story, so the later check shows a change and not a display
    // that was never there.
    EXPECT_TRUE(main->numCoin->gameObject()->activeInHierarchy());

    int over = 0;
    adv->PlayADV(2, "boy_main_002", 1, [](ADVParam p) { p.ContinueADV(); }, [&](ADVOverParam) { ++over; }, true);
    ASSERT_TRUE(FramesUntil([&] { return Engine() && Engine()->state() == State::Text; }, 200));
    ASSERT_TRUE(FramesUntil([&] { return !ui->IsInFade() && !ui->IsBack() && Message()->IsRevealed(); }, 200));
    // The counter is hidden through its parent: the content is switched off, and everything below
    // it goes and comes back with that one switch.
    EXPECT_FALSE(main->numCoin->gameObject()->activeInHierarchy());
    EXPECT_FALSE(main->Content()->gameObject()->activeSelf()) << "its content, header to bottom bar, goes";

    ASSERT_TRUE(PlayUntil([&] { return over == 1 && !ui->IsInFade(); }, 3000));
    EXPECT_TRUE(main->numCoin->gameObject()->activeInHierarchy()) << "the display is back with the island";
}

TEST_F(ADVTestFixture, AStorySceneWithACatModelInItsCostumeAndAMessage) {
    // The master data supplies the equipment rows that the costume and the ribbon refer to. The
    // player's own lists are set after it and before the story starts, since the row hook reads
    // the costume from them.
    ASSERT_TRUE(dm->LoadMasterData());
    // Mike (cat 1) is owned and wears its costume (equipment 7, costume number 1).
    auto mike = std::make_shared<CharacterList>();
    mike->master_id = 1;
    mike->name = "ミケ";
    mike->costume_id = 7;
    dm->SetDataList<CharacterList>({mike});
    // ... and her ribbon (equipment 1: kind 1, obj 1).
    auto ribbon = std::make_shared<CharacterEquipListData>();
    ribbon->master_id = 1;
    ribbon->equipment_id = 1;
    ribbon->kind = 1;
    ribbon->status = static_cast<int>(EquipStatus::Dressed);
    dm->SetDataList<CharacterEquipListData>({ribbon});
    dm->ServerType = ServerType::DebugServer;  // costumes are a server player's
    ASSERT_NE(CharaDressedManager::Instance(), nullptr) << "the island's 2D display brings it";
    CharaDressedManager::Instance()->Init();
    LocalData::SetIsAniOffMode(false);
    adv->PlayADV(2, "boy_main_002", 1, [](ADVParam p) { p.ContinueADV(); }, nullptr, true);
    ASSERT_TRUE(FramesUntil([&] { return Engine() && Engine()->state() == State::Text; }, 200));
    ASSERT_TRUE(FramesUntil([&] { return !ui->IsInFade() && !ui->IsBack() && Message()->IsRevealed(); }, 200));
    // The costume key of the row hook names the costume's model; it stands as a model.
    ASSERT_TRUE(Engine()->characterLayer->IsShown("cat001_01"));
    engine::GameObject* shown = Engine()->characterLayer->Find("cat001_01");
    auto* view = shown->GetComponent<StoryCharaModel>();
    ASSERT_NE(view, nullptr) << "a model, not the still picture";
    ASSERT_TRUE(view->model);
    auto* model = view->model->GetComponentInChildren<engine::chara2d::CharaModel>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetParameter("Param_Item_001_001_001"), 1.0f) << "the story's cat wears her ribbon";
    // The path puts an underscore between cat and the number, so cat001_01 leads to cat_001_01. An
    // empty path means that there is no model for the key, as for people and for _pic keys.
    EXPECT_EQ(StoryCharaModel::TemplatePath("cat001_01"), "Chara2D/Prefabs/cat_001_01");
    EXPECT_EQ(StoryCharaModel::TemplatePath("boy"), "") << "only cats have models";
    EXPECT_EQ(StoryCharaModel::TemplatePath("cat001_pic"), "");
    ui->ShowLoadingIcon(false);  // this fixture's island never logs in
    Frames(2);
    std::string png = std::string(LUMORA_GENERATED_DIR) + "/../story_scene_model.png";
    engine::VideoSystem::RequestCapture();
    Frames(1);
    ASSERT_TRUE(engine::VideoSystem::SaveScreenshot(png));
    // The model goes with its picture.
    engine::Ref<engine::GameObject> rig = view->rig;
    Engine()->characterLayer->HideAll();
    Frames(2);
    EXPECT_FALSE(rig);
}
