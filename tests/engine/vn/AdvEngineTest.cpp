// The story engine played headless on its template.
#include "engine/render/VideoSystem.h"
#include "engine/vn/AdvCharacterLayer.h"
#include "engine/vn/AdvSelectionView.h"
#include "engine/vn/VnFixture.h"

using engine::vn::AdvEngine;
using State = engine::vn::AdvEngine::State;

TEST_F(VnFixture, PlaysMessagesWithParametersPagesAndTheEndEventOnce) {
    // Cells follow the sheet's columns: Command, Arg1 to Arg6, Text. An empty Command makes a
    // message row, with the speaker in Arg2 and the words in the last cell.
    AddScenario("talk", {
                            {"", "", "${boy_name}", "", "", "", "", "おはよう、${cat001_name}。"},
                            {"", "", "", "", "", "", "", "一枚目<page>二枚目\\n二行目"},
                        });
    int loaded = 0, ended = 0;
    adv->AddScenarioEndListener([&] { ++ended; });
    // The callback runs once the sheet is loaded but before the first row's text is put together,
    // so names set here already fill in "${boy_name}" and "${cat001_name}".
    adv->StartScenario("talk", [&] {
        ++loaded;
        adv->Param.SetParameterString("boy_name", "ユウ");
        adv->Param.SetParameterString("cat001_name", "ミケ");
    });
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(Window()->Speaker(), "ユウ") << "parameters set while loading reach the first row";
    EXPECT_EQ(Window()->PageText(), "おはよう、ミケ。");
    EXPECT_LT(Shown().size(), Window()->PageText().size()) << "the text is revealed bit by bit";

    // A tap on a half-revealed page only completes it. The state stays Text and the row does not
    // change, so the reader cannot lose words by tapping early.
    adv->OnTap();  // first tap: the whole page
    EXPECT_EQ(Shown(), "おはよう、ミケ。");
    EXPECT_EQ(adv->state(), State::Text);
    adv->OnTap();  // second tap: the next row
    ASSERT_TRUE(RunUntil([&] { return Window()->PageText() == "一枚目"; }));
    EXPECT_FALSE(Window()->nameRoot->activeSelf()) << "no speaker, no name plate";
    // The page has to be whole before the next tap, or that tap would only complete "一枚目" and the
    // page would not turn.
    ASSERT_TRUE(RunUntil([&] { return Window()->IsRevealed(); }));
    adv->OnTap();
    // No frame is stepped in between: OnTap turns the page at once. The sheet holds a backslash
    // and an n, which the page shows as a real line break.
    EXPECT_EQ(Window()->PageText(), "二枚目\n二行目");
    ASSERT_TRUE(RunUntil([&] { return adv->IsEnd(); }, 300, true));
    // Extra frames after the end give a repeated call of the listener time to show up in the
    // count.
    Frames(5);
    EXPECT_EQ(ended, 1);
    // The box leaves with the story, and the next story's first page brings it back.
    EXPECT_FALSE(Window()->messageTexts->gameObject()->activeSelf());
    adv->StartScenario("talk", nullptr);
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    EXPECT_TRUE(Window()->messageTexts->gameObject()->activeSelf());
}

TEST_F(VnFixture, ChoicesJumpToTheirLabels) {
    // A Selection row names its target label in Arg1 and its button words in Text. Picking "go"
    // shows "出かけた。", and the Jump to "end" then steps over the "stay" branch.
    AddScenario("選択肢テスト", {
                                   {"", "", "", "", "", "", "", "どうする?"},
                                   {"Selection", "go", "", "", "", "", "", "行く"},
                                   {"Selection", "stay", "", "", "", "", "", "残る"},
                                   {"Label", "go"},
                                   {"", "", "", "", "", "", "", "出かけた。"},
                                   {"Jump", "end"},
                                   {"Label", "stay"},
                                   {"", "", "", "", "", "", "", "家にいた。"},
                                   {"Label", "end"},
                               });
    // Both picks run on the same engine, so the second round also shows that the choices of the
    // first were cleared: the list holds two entries again, not four.
    for (int pick : {1, 0}) {
        adv->StartScenario("選択肢テスト");
        // Tapping gets past the question's page. RunUntil taps only in State::Text, so it cannot
        // pick a choice by accident.
        ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Selection; }, 300, true));
        EXPECT_EQ(adv->ChoiceTexts(), (std::vector<std::string>{"行く", "残る"}));
        auto* view = adv->selectionView.get();
        ASSERT_EQ(view->Count(), 2);
        view->Select(pick);  // what a tap on the button does
        std::vector<std::string> pages;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The predicate runs every frame while a page may stay up for many, so a page is
                // noted only when it differs from the last one noted.
                if (adv->state() == State::Text && (pages.empty() || pages.back() != Window()->PageText()))
                    pages.push_back(Window()->PageText());
                return adv->IsEnd();
            },
            300, true));
        // One page exactly: the branch that was not picked must leave no trace.
        EXPECT_EQ(pages, (std::vector<std::string>{pick == 0 ? "出かけた。" : "家にいた。"}));
    }
}

TEST_F(VnFixture, ACustomMessageHoldsTheScenarioUntilItsWaitFlagIsCleared) {
    // Only the first message matches the pair registered below. The second shares just its target
    // and the third just its operation, so both halves have to match for a handler to run.
    AddScenario("custom", {
                              {"SendMessage", "ADVManager", "ReceiveCustomMessage", "MapFoucs", "1.5", "-2"},
                              {"SendMessage", "ADVManager", "Quit"},
                              {"SendMessage", "Main Camera", "ReceiveCustomMessage"},
                              {"", "", "", "", "", "", "", "続き"},
                          });
    std::shared_ptr<engine::vn::AdvCustomMessageCommand> held;
    // Keeping the shared pointer lets the test clear the flag later, long after the handler has
    // returned. The flag is raised inside the handler, before the story can move on.
    adv->CustomMessages.Register("ADVManager", "ReceiveCustomMessage", [&](const auto& c) {
        c->SetWait(true);
        held = c;
    });
    adv->StartScenario("custom");
    // Nothing but the flag holds the story here: after ten frames it is still in State::Custom.
    Frames(10);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(adv->state(), State::Custom);
    // Arg1 and Arg2 hold the target and operation, so the message's own cells begin at Arg3
    // ("MapFoucs") and "1.5" is Arg4.
    EXPECT_FLOAT_EQ(held->ParseCellOptionalFloat("Arg4", 0), 1.5f);
    held->SetWait(false);
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    EXPECT_EQ(Window()->PageText(), "続き") << "refused messages go on at once";
    EXPECT_TRUE(Logged("'ADVManager' / 'Quit' refused"));
    EXPECT_TRUE(Logged("'Main Camera' / 'ReceiveCustomMessage' refused"));
}

TEST_F(VnFixture, PicturesAndSoundsComeFromTheFileLoaderAndUnsafeNamesAreRefused) {
    // The refused names come first and the usable ones after them, so reaching the message also
    // shows that a refused name skips its row and does not stop the story. "sub/cat001_pic" is
    // refused for its slash alone, since a cell holds a bare key and not a path.
    AddScenario("assets", {
                              {"Bg", "../../etc/passwd"},
                              {"Bg", ".."},
                              {"Bgm", "/abs"},
                              {"Se", "a\\b"},
                              {"CharaOn", "sub/cat001_pic"},
                              {"Bg", "bg_port"},
                              {"Bgm", "bgm_001"},
                              {"", "cat001_pic", "ミケ", "left", "", "", "", "にゃ"},
                          });
    adv->StartScenario("assets");
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    // These are the names that got as far as the file hook. A refused name must be stopped before
    // that, so none may contain "..".
    for (auto& r : requested) {
        EXPECT_EQ(r.find(".."), std::string::npos) << r;
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_NE(r.rfind("map_adv_testpro/", 0), std::string::npos) << r;
    }
    EXPECT_TRUE(Logged("contains '..'"));
    EXPECT_TRUE(Logged("absolute path"));
    EXPECT_TRUE(Logged("backslash"));
    EXPECT_TRUE(Logged("path separator"));
    const auto has = [&](const std::string& f) { return std::find(requested.begin(), requested.end(), f) != requested.end(); };
    EXPECT_TRUE(has("map_adv_testpro/Texture/BG/bg_port.png"));
    EXPECT_TRUE(has("map_adv_testpro/Sound/BGM/bgm_001.ogg"));
    EXPECT_TRUE(has("map_adv_testpro/Texture/Character/cat001_pic.png"));
    // Either outcome passes: the picture stands in the layer, or a log line names it.
    EXPECT_TRUE(adv->characterLayer->IsShown("cat001_pic") || Logged("cat001_pic"));
}

// The host hears each sound the story starts and each loop it stops, by the story's own
// key: a tune already playing is not started twice, and a sound that cannot be found or
// a stop with nothing playing is not heard.
TEST_F(VnFixture, TheHostHearsTheSoundsTheStoryPlaysByTheirKeys) {
    // The second "bgm_001" row, the missing "se_999" and the second StopBgm add nothing, so nine
    // sound rows give six calls. Starting the ambience leaves the tune alone, as StopBgm still
    // reports "bgm_001" afterwards.
    AddScenario("sounds", {
                              {"Bgm", "bgm_001"},
                              {"Bgm", "bgm_001"},
                              {"Se", "se_010"},
                              {"Voice", "se_213"},
                              {"Se", "se_999"},
                              {"Ambience", "bgm_002"},
                              {"StopBgm"},
                              {"StopBgm"},
                              {"StopAmbience"},
                              {"", "", "", "", "", "", "", "おわり"},
                          });
    using engine::vn::AdvCommandType;
    std::vector<std::pair<AdvCommandType, std::string>> heard;
    adv->onSound = [&](AdvCommandType c, const std::string& key) { heard.emplace_back(c, key); };
    adv->StartScenario("sounds");
    // The message is the last row, so once it shows, all the sound rows before it have been
    // handled.
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    // The order counts as well as the content. A stop row has no key cell, so the key reported is
    // that of the loop that was playing.
    EXPECT_EQ(heard, (std::vector<std::pair<AdvCommandType, std::string>>{
                         {AdvCommandType::Bgm, "bgm_001"},
                         {AdvCommandType::Se, "se_010"},
                         {AdvCommandType::Voice, "se_213"},
                         {AdvCommandType::Ambience, "bgm_002"},
                         {AdvCommandType::StopBgm, "bgm_001"},
                         {AdvCommandType::StopAmbience, "bgm_002"},
                     }));
    EXPECT_TRUE(adv->CurrentBgm().empty());
    EXPECT_FALSE(adv->BgmSource()->isPlaying());
}

TEST_F(VnFixture, CharactersWithoutAModelStandInAsStillPictures) {
    AddScenario("chara", {
                             {"CharaOn", "cat001", "", "right"},
                             {"", "", "", "", "", "", "", "a"},
                             {"CharaOff", "cat001"},
                             {"", "", "", "", "", "", "", "b"},
                         });
    std::vector<std::string> modelled;
    engine::vn::AdvCharacterLayer::OnModelLoaded = [&](const std::string& k, engine::GameObject*) { modelled.push_back(k); };
    adv->StartScenario("chara");
    ASSERT_TRUE(RunUntil([&] { return adv->state() == State::Text; }));
    // The key "cat001" leads to the file "cat001_pic.png", the same file that the key "cat001_pic"
    // asks for in the assets test above.
    EXPECT_TRUE(std::find(requested.begin(), requested.end(), "map_adv_testpro/Texture/Character/cat001_pic.png") !=
                requested.end());
    // A still picture is not a model, so the load callback stays silent for it.
    EXPECT_TRUE(modelled.empty());
    // With a model provider the model stands in the layer and the load callback hears of it.
    engine::vn::AdvCharacterLayer::ModelProvider = [](const std::string& key, engine::Transform*) {
        // Returning null means there is no model for this key: TryShowModel then gives false and
        // the callback is not called, as "cat009" shows.
        return key == "cat002" ? engine::GameObject::Create("model") : nullptr;
    };
    EXPECT_TRUE(adv->characterLayer->TryShowModel("cat002", 0.0f));
    EXPECT_FALSE(adv->characterLayer->TryShowModel("cat009", 0.0f));
    EXPECT_EQ(modelled, std::vector<std::string>{"cat002"});
    // Both hooks are static and would carry over into later tests. The callback also refers to the
    // local list `modelled`, so it must be unset before that list is gone.
    engine::vn::AdvCharacterLayer::ModelProvider = nullptr;
    engine::vn::AdvCharacterLayer::OnModelLoaded = nullptr;
    adv->OnTap();
    adv->OnTap();
    // CharaOff lies between the two messages, so it has run by the time "b" is on the page.
    ASSERT_TRUE(RunUntil([&] { return Window()->PageText() == "b"; }));
    EXPECT_FALSE(adv->characterLayer->IsShown("cat001"));
}

TEST_F(VnFixture, SkipModeRunsMessagesAndWaitsByItself) {
    AddScenario("skip", {
                            {"", "", "", "", "", "", "", "一"},
                            {"Wait", "30"},
                            {"", "", "", "", "", "", "", "二"},
                        });
    adv->Config.isSkip = true;
    adv->StartScenario("skip");
    // RunUntil does not tap here, so skip mode itself has to get past both messages and the Wait
    // row, all within twenty frames.
    ASSERT_TRUE(RunUntil([&] { return adv->IsEnd(); }, 20));
}

TEST_F(VnFixture, AScenarioThatCannotBeReadEndsAtOnce) {
    // Three ways to fail: a name with no sheet, a name that is refused as a key, and a sheet whose
    // first line has no Command column.
    for (std::string name : {"missing", "../up", "bad"}) {
        scenarios[adv->FileManager.ScenarioFileName("bad")] = "no header here\n";
        int ended = 0;
        int id = adv->AddScenarioEndListener([&] { ++ended; });
        adv->StartScenario(name);
        // The end is reported even though no row ever ran, and still just once after three frames,
        // so a host waiting for it is not left hanging.
        Frames(3);
        EXPECT_EQ(ended, 1) << name;
        EXPECT_TRUE(adv->IsEnd());
        // The listener refers to this round's own `ended`, so it has to go before the next round
        // starts.
        adv->RemoveScenarioEndListener(id);
    }
}

TEST(AdvMessageWindow, RevealCountsCharactersAndKeepsTagsWhole) {
    using W = engine::vn::AdvMessageWindow;
    // Characters are counted, not bytes: "ねこ" takes six bytes in UTF-8 but counts as 2.
    EXPECT_EQ(W::CountCharacters("ねこ"), 2);
    EXPECT_EQ(W::CountCharacters("<color=#ff0000>赤</color>い"), 2);
    // The closing tag right after the last counted character is kept, so a half-revealed page
    // still has its tags in pairs.
    EXPECT_EQ(W::PrefixCharacters("<color=#ff0000>赤</color>い", 1), "<color=#ff0000>赤</color>");
    EXPECT_EQ(W::PrefixCharacters("abc", 0), "");
    EXPECT_EQ(W::PrefixCharacters("あいう", 2), "あい");
    EXPECT_EQ(W::CountCharacters("a<b"), 3) << "an unclosed '<' is a character";
}
