// Music fades, the effect source pool, cat voices and the stored volumes.
#include "game/framework/fx/CatTapVoiceList.h"
#include "game/framework/fx/SoundLogSetting.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/fx/TapEffectController.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/util/ButtonSEPlayer.h"
#include "game/framework/util/Helper.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include "engine/assets/Prefab.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/input/Input.h"
#include "support/HeadlessTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace {

// Frames last 0.1 s unless a test starts the engine with another step.
class SoundManagerTest : public HeadlessTest {
protected:
    SoundManager* Sound() { return SoundManager::Instance(); }
    // Sounding voices of the effect pool, by clip name.
    static std::multiset<std::string> EffectClips() {
        // A multiset keeps repeats, so count() tells how many voices play the same clip at once.
        std::multiset<std::string> out;
        for (auto& v : engine::AudioSystem::Voices())
            if (v.source == "se_audioSource") out.insert(v.clip);
        return out;
    }
};

TEST_F(SoundManagerTest, DefaultVolumesWithoutStoredValues) {
    SoundManager* s = Sound();
    ASSERT_NE(s, nullptr);
    EXPECT_FLOAT_EQ(s->BGMVolume, 0.75f);
    EXPECT_FLOAT_EQ(s->SEVolume, 0.9f);
    EXPECT_FLOAT_EQ(s->VoiceVolume, 1.0f);
    EXPECT_EQ(s->NowBGM(), BGM::None);
    EXPECT_FLOAT_EQ(s->BGMSourceVolume(), 0);
    ASSERT_NE(s->BGMSource(), nullptr);
    EXPECT_TRUE(s->BGMSource()->stream) << "the music source plays on the music channel";
    EXPECT_FALSE(s->SEAudioSources().empty());
}

TEST_F(SoundManagerTest, MusicFadesInByATenthOfTheDistancePerFrame) {
    SoundManager* s = Sound();
    s->PlayBGM(BGM::Map);
    EXPECT_EQ(s->NowBGM(), BGM::Map);
    float expected = 0;
    for (int frame = 1; frame <= 12; ++frame) {
        Frames(1);
        // The same recurrence as the fade: 0.075 after the first frame, then 0.075 + 0.675 * 0.1 =
        // 0.1425. After n frames this is 0.75 * (1 - 0.9^n), which nears the target without a
        // jump.
        expected += (0.75f - expected) * 0.1f;
        EXPECT_NEAR(s->BGMSourceVolume(), expected, 1e-5) << "frame " << frame;
    }
    ASSERT_NE(s->BGMSource()->clip(), nullptr) << "started after the 0.1 s delay";
    EXPECT_EQ(s->BGMSource()->clip()->name, "bgm_001");
    EXPECT_TRUE(s->BGMSource()->isPlaying());

    s->BGMFabeOut();
    Frames(1);
    EXPECT_EQ(s->BGMSourceVolume(), 0) << "silent on the next frame, not faded";
    s->BGMFabeIn();
    Frames(2);
    // Fading in starts again from 0, so two frames give 0.75 * 0.19 = 0.1425.
    EXPECT_NEAR(s->BGMSourceVolume(), 0.75f * (1 - 0.9f * 0.9f), 1e-5);
    for (int i = 0; i < 200; ++i) Frames(1);
    // By the formula alone, 200 frames would leave a gap far below a millionth. The wide tolerance
    // is there for a fade that stops moving once it is close enough.
    EXPECT_NEAR(s->BGMSourceVolume(), 0.75f, 0.0011f) << "settles within the 0.001 step limit";
}

TEST_F(SoundManagerTest, TheDelayedMusicStartsAtEveryFrameRate) {
    // The delay may step past zero without landing on it; the start must not be lost.
    for (float dt : {1.f / 30, 1.f / 60, 0.03f, 0.07f, 0.25f}) {
        SCOPED_TRACE(dt);
        // Each frame rate needs its own engine start, and the manager is fetched again because the
        // earlier pointer belongs to the stopped engine.
        StopEngine();
        StartEngine(dt);
        SoundManager* s = Sound();
        s->PlayBGM(BGM::Map);
        // Frames needed for the delay, rounded up, plus two to spare. With 0.07 s steps the delay
        // goes 0.1, 0.03, -0.04 and never equals zero, so ceil(1.43) + 2 = 4 frames are allowed.
        const int due = static_cast<int>(std::ceil(SoundManager::BGM_START_DELAY / dt)) + 2;
        for (int i = 0; i < due && s->IsBGMStartPending(); ++i) Frames(1);
        EXPECT_FALSE(s->IsBGMStartPending());
        ASSERT_NE(s->BGMSource()->clip(), nullptr);
        EXPECT_TRUE(s->BGMSource()->isPlaying());
    }
}

TEST_F(SoundManagerTest, TheSameTrackRestartsOnlyWhenAsked) {
    SoundManager* s = Sound();
    s->PlayBGM(BGM::Title);
    // After 10 frames the volume is about 0.49 of 0.75, so it is still rising. One more frame must
    // raise it further, while a restart would throw it back to 0.075 or less.
    Frames(10);
    float volume = s->BGMSourceVolume();
    auto clip = s->BGMSource()->clip();
    s->PlayBGM(BGM::Title, false);
    Frames(1);
    EXPECT_GT(s->BGMSourceVolume(), volume) << "nothing restarted";
    EXPECT_EQ(s->BGMSource()->clip(), clip);
    // Checked without a frame: the call itself resets the volume and removes the clip, which comes
    // back only after the start delay.
    s->PlayBGM(BGM::Title, true);
    EXPECT_EQ(s->BGMSourceVolume(), 0) << "a restart begins at volume 0";
    EXPECT_EQ(s->BGMSource()->clip(), nullptr);
    s->PlayBGM(BGM::None);
    Frames(3);
    EXPECT_EQ(s->NowBGM(), BGM::None);
    EXPECT_FALSE(s->BGMSource()->isPlaying());
}

TEST_F(SoundManagerTest, AQuickSceneChangeDoesNotLoseTheDelayedStart) {
    engine::SceneManager::RegisterScene("SoundNext", [] { engine::GameObject::Create("next"); });
    SoundManager* s = Sound();
    s->PlayBGM(BGM::Puzzle);
    // The load is requested before any frame has passed, so the scene changes while the music's
    // 0.1 s delay may still be running.
    engine::SceneManager::LoadSceneAsync("SoundNext");
    Frames(5);
    ASSERT_EQ(SoundManager::Instance(), s) << "the manager survives the load";
    ASSERT_NE(s->BGMSource()->clip(), nullptr);
    EXPECT_EQ(s->BGMSource()->clip()->name, "bgm_002");
    EXPECT_TRUE(s->BGMSource()->isPlaying());
    EXPECT_FALSE(s->IsBGMStartPending());
    // A source destroyed with the old scene would leave a Ref that tests false.
    for (auto& src : s->SEAudioSources()) EXPECT_TRUE(src) << "the effect sources moved along";
}

TEST_F(SoundManagerTest, ABusyPoolDropsEffectsUnlessForced) {
    SoundManager* s = Sound();
    const size_t pool = s->SEAudioSources().size();
    // No frame passes inside the loop, so no clip can end and every call takes another source
    // until the pool is full.
    for (size_t i = 0; i < pool; ++i) s->PlaySE(SE::GetCoin, false);
    EXPECT_EQ(EffectClips().count("se_018"), pool);
    for (auto& src : s->SEAudioSources()) EXPECT_TRUE(src->isPlaying());

    // With two arguments the bool says whether to force. The three-argument form has the volume in
    // front of it.
    s->PlaySE(SE::ShowPopup, false);
    EXPECT_EQ(EffectClips().count("se_016"), 0u) << "all busy and not forced: dropped";
    s->PlaySE(SE::ShowPopup, 0.4f, true);
    EXPECT_EQ(EffectClips().count("se_016"), 1u) << "forced: layered on the first source";
    EXPECT_FLOAT_EQ(s->SEAudioSources().front()->volume(), 0.4f);
    // One source can carry several voices, so the forced clip adds to the playing ones and the old
    // count stays the same.
    EXPECT_EQ(EffectClips().count("se_018"), pool) << "what the first source played goes on";

    // Six seconds are enough for all clips to run out and free the pool.
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_TRUE(EffectClips().empty());
    s->PlaySE(SE::ButtonClick);
    // The forced call left 0.4 on this source. A call without a volume must set it anew and not
    // inherit that value.
    EXPECT_FLOAT_EQ(s->SEAudioSources().front()->volume(), 0.9f) << "at the stored effect volume";
}

TEST_F(SoundManagerTest, CatVoicesComeFromTheirListsAndFallBackToSe047) {
    SoundManager* s = Sound();
    ASSERT_NE(s->TapVoiceData(), nullptr) << "TapVoiceList/TapCatVoiceList is built in";
    EXPECT_EQ(s->TapVoiceData()->maleCatVoicce.voiece, (std::vector<int>{201, 202, 203}));
    EXPECT_EQ(s->TapVoiceData()->childCatVoicce.count, 3);
    // A fixed seed gives the same draws in each run, so the check that every id turns up cannot
    // fail by chance.
    Helper::SetRandomSeed(5);
    std::set<std::string> male, kitten;
    for (int i = 0; i < 30; ++i) {
        s->PlayCatVoice(CatVoice::Male);
        s->PlayCatVoice(CatVoice::Kitten);
        // The names have equal length, so text order is number order: 201 to 203 sort before
        // se_210, and 221 to 223 after it.
        for (auto& clip : EffectClips()) (clip < "se_210" ? male : kitten).insert(clip);
        // Silences this round, so its clips are not counted again and the pool never fills up and
        // drops a voice.
        for (auto& src : s->SEAudioSources()) src->Stop();
    }
    EXPECT_EQ(male, (std::set<std::string>{"se_201", "se_202", "se_203"})) << "each id can come";
    EXPECT_EQ(kitten, (std::set<std::string>{"se_221", "se_222", "se_223"}));

    TapVoiceList one;
    one.voiece = {212};
    one.count = 1;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one.GetRandom(), 212);
    EXPECT_EQ(TapVoiceList{}.GetRandom(), 0) << "an empty list gives 0, which plays SE_047";
    // Broken JSON and a root that is no object both give null, while a missing list, as in the
    // partial text below, is accepted and stays empty.
    EXPECT_EQ(CatTapVoiceList::FromJson("{not json"), nullptr);
    EXPECT_EQ(CatTapVoiceList::FromJson("[1,2]"), nullptr);
    auto partial = CatTapVoiceList::FromJson(R"({"femaleCatVoicce":{"voiece":[211]}})");
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->maleCatVoicce.count, 0);
    // The JSON holds no count, so the value 1 comes from the number of ids.
    EXPECT_EQ(partial->femaleCatVoicce.count, 1);
}

TEST_F(SoundManagerTest, BuiltInEffectsPlayBeforeAnyBundleAndCanBeLogged) {
    SoundManager* s = Sound();
    s->IsLog = true;
    engine::LogCapture log;
    s->PlaySE(SE::ShowPopup, true);
    EXPECT_EQ(EffectClips().count("se_016"), 1u);
    EXPECT_TRUE(log.Contains("PlaySE() : ShowPopup"));
    EXPECT_TRUE(SoundManager::IsLocalSE(SE::ShowPopup));
    // The two effects differ in kind: only ShowPopup counts as local, so it can sound before a
    // bundle is loaded.
    EXPECT_FALSE(SoundManager::IsLocalSE(SE::GetCoin));
    EXPECT_EQ(SoundManager::BGMResourcePath(BGM::Title), "Sound/BGM/bgm_009");
    EXPECT_EQ(SoundManager::SEResourcePath(141), "Sound/SE/se_141");
}

TEST_F(SoundManagerTest, ASceneSettingLogsTracksAndEffectsByNameWhileItsSceneLasts) {
    // Builds a stand-alone scene root whose only component is the log setting, switched on.
    auto scene = [](const std::string& name) {
        auto prefab = engine::Prefab::FromJson(
            {{"name", name}, {"components", {{{"type", "SoundLogSetting"}, {"IsLog", true}}}}}, "Scenes/" + name);
        return engine::Instantiate(*prefab);
    };
    SoundManager* s = Sound();
    engine::LogCapture log;
    engine::GameObject* map = scene("Map");
    ASSERT_TRUE(s->IsLog);
    s->PlayBGM(BGM::Map);
    s->PlayBGM(BGM::Map);  // already playing: nothing starts, nothing is logged
    s->PlaySE(SE::GetCoin);
    s->PlaySE(static_cast<SE>(201), 1.0f, true);  // a cat voice has no member name
    s->PlayCatVoice(CatVoice::Kitten);
    s->PlaySE(static_cast<SE>(199), 1.0f, true);  // nor has an effect no list knows
    EXPECT_EQ(log.Count("PlayBGM() : Map"), 1);
    EXPECT_EQ(log.Count("PlaySE() : GetCoin"), 1);
    EXPECT_EQ(log.Count("PlaySE() : CatVoice_Male_201"), 1) << "voices are named by their list";
    // The kitten's id is drawn at random from 221 to 223, so only the shared beginning of the name
    // is matched.
    EXPECT_EQ(log.Count("PlaySE() : CatVoice_Kitten_22"), 1) << log.Text();
    EXPECT_EQ(log.Count("PlaySE() : 199"), 1);

    // The next scene sets its own before the last one goes.
    engine::GameObject* puzzle = scene("Puzzle");
    // Both settings are alive at this point. Removing the older one must not switch off the
    // logging that the newer one still wants.
    engine::Object::Destroy(map);
    Frames(1);
    EXPECT_TRUE(s->IsLog);
    engine::Object::Destroy(puzzle);
    Frames(1);
    EXPECT_FALSE(s->IsLog) << "a scene without the setting plays quietly";
    // The captured text still holds the lines from above, which would make the check below fail.
    log.Clear();
    s->PlaySE(SE::GetCoin);
    s->PlayBGM(BGM::Title);
    EXPECT_FALSE(log.Contains("PlaySE()") || log.Contains("PlayBGM()"));
}

TEST_F(SoundManagerTest, ButtonsWithAnSEPlayerClickAudibly) {
    auto* go = engine::GameObject::Create("OK");
    go->ReplaceTransform<engine::RectTransform>();
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<ButtonSEPlayer>();
    Frames(1);
    // Fills every source first, so the click is heard only if the player component forces its
    // sound.
    for (size_t i = 0; i < Sound()->SEAudioSources().size(); ++i) Sound()->PlaySE(SE::GetCoin);
    button->onClick.Invoke();
    EXPECT_EQ(EffectClips().count("se_015"), 1u) << "forced, so a full pool still plays it";
}

TEST_F(SoundManagerTest, MuteSilencesEverythingAndUnmuteRestartsTheIsland) {
    SoundManager* s = Sound();
    s->PlayBGM(BGM::Title);
    Frames(3);
    // Muting also forgets the track and makes the manager's object inactive, so there is nothing
    // to resume.
    s->Mute(true);
    EXPECT_EQ(s->NowBGM(), BGM::None);
    EXPECT_FALSE(s->gameObject()->activeSelf());
    s->Mute(false);
    // Title was playing before the mute, but unmuting starts the Map track whatever came before.
    EXPECT_EQ(s->NowBGM(), BGM::Map);
    // 0.3 s covers the start delay, before which no clip would be playing.
    Frames(3);
    EXPECT_TRUE(s->BGMSource()->isPlaying());
}

// Volumes are kept in the key-value store of the data folder, across restarts.
TEST(SoundVolumes, SetVolumesSurviveARestart) {
    char tmpl[] = "/tmp/lumora-sound-XXXXXX";
    // mkdtemp writes the final name over the X characters, so it needs a writable array, and dir
    // may be copied from it only afterwards.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    std::string dir = tmpl;
    engine::EngineConfig c;
    c.headless = true;
    c.fixedDt = 0.1f;
    c.dataDir = dir + "/data";
    c.cacheDir = dir + "/cache";
    ASSERT_TRUE(engine::Engine::Init(c));
    SoundManager* s = SoundManager::Instance();
    // Music has to be playing, so that SetBGM changes the target of a running fade as well as the
    // stored volume.
    s->PlayBGM(BGM::Map);
    s->SetBGM(0.3f);
    s->SetSE(0.2f);
    s->SetVoice(0.55f);
    EXPECT_FLOAT_EQ(s->nowBGMTargetVolume, 0.3f) << "the music moves to the new volume";
    EXPECT_FLOAT_EQ(s->BGMVolume, 0.3f);
    engine::Engine::Shutdown();

    // The same config points to the same data folder. Nothing but the stored values links this
    // start to the first one.
    ASSERT_TRUE(engine::Engine::Init(c));
    // The old pointer belongs to the engine that was shut down, so the manager is fetched again.
    s = SoundManager::Instance();
    EXPECT_FLOAT_EQ(s->BGMVolume, 0.3f);
    EXPECT_FLOAT_EQ(s->SEVolume, 0.2f);
    EXPECT_FLOAT_EQ(s->VoiceVolume, 0.55f);
    // The effect volume is stored under the key SFX, which differs from the field's name. Renaming
    // the key would lose volumes already saved.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("SFX"), 0.2f);
    engine::Engine::Shutdown();
    std::filesystem::remove_all(dir);
}

TEST_F(SoundManagerTest, TheTapEffectAppearsWhereTheFingerIsLifted) {
    SceneSwitch* sw = SceneSwitch::Instance();
    sw->nextSceneID = SceneSwitch::SceneID::Title;
    auto* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    // Ten units in front of the plane z = 0 and centred on the origin, so the middle of the screen
    // maps to (0, 0, 0).
    camGo->transform()->SetPosition({0, 0, -10});
    camGo->AddComponent<engine::Camera>();
    auto* tap = engine::GameObject::Create("TapEffect")->AddComponent<TapEffectController>();
    ASSERT_TRUE(tap->effect);
    EXPECT_FALSE(tap->effect->activeSelf()) << "made inactive";
    engine::Input::InjectMousePosition({375, 667});
    engine::Input::InjectMouseButton(0, true);
    // The press gets a frame of its own. If press and release were injected together, the release
    // might not be seen as a change.
    Frames(1);
    engine::Input::InjectMouseButton(0, false);
    Frames(2);
    EXPECT_TRUE(tap->effect->activeSelf());
    engine::Vector3 p = tap->effect->transform()->position();
    EXPECT_NEAR(p.x, 0, 0.02f);
    EXPECT_NEAR(p.y, 0, 0.02f);
    EXPECT_NEAR(p.z, 0, 1e-4) << "on the screen plane through the origin";
}

}  // namespace
