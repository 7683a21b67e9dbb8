#pragma once
// Music, sound effects and cat voices for the whole run: one music source on the
// manager's own object and a fixed pool of effect sources on its "se_audioSource"
// children. The three volumes live in the key-value store.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/data/master/MasterCharacter.h"  // CatVoice, the voice list a tapped cat uses
#include "game/framework/boot/SingletonDontDestroyMonoBehaviour.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CatTapVoiceList;

// Music track; the number is the file number of "Sound/BGM/bgm_NNN".
enum class BGM : int32_t { None = 0, Map = 1, Puzzle = 2, Puzzle_LastMinute = 3, Puzzle_Result = 4, Title = 9 };

// Sound effect; the number is the file number of "Sound/SE/se_NNN". Cat voice ids are
// effect numbers too.
enum class SE : int32_t {
    SE_009 = 9,
    SE_010 = 10,
    SE_011 = 11,
    SE_012 = 12,
    SE_013 = 13,
    SE_014 = 14,
    ButtonClick = 15,
    ShowPopup = 16,
    HidePopup = 17,
    GetCoin = 18,
    PieceExchange = 19,
    PieceFall = 20,
    PieceFallOver = 21,
    PieceExchangeFailure = 22,
    CrossBombDelete = 23,
    WrappingBombDelete = 24,
    ColorBombDelete = 25,
    Shuffle = 26,
    PieceDelete = 27,
    PieceDelete_Comb1 = 28,
    PieceDelete_Comb2 = 29,
    PieceDelete_Comb3 = 30,
    PieceDelete_Comb4 = 31,
    PieceDelete_Comb5 = 32,
    SkillGaugeMax = 33,
    SkillCutin = 34,
    ItemChangePiece = 35,
    AddSkillPoint = 36,
    SE_037 = 37,
    SE_038 = 38,
    UsePuzzleItem = 39,
    SE_040 = 40,
    SE_041 = 41,
    SE_042 = 42,
    SE_043 = 43,
    SE_044 = 44,
    SE_045 = 45,
    SE_046 = 46,
    SE_047 = 47,
    SE_048 = 48,
    SE_049 = 49,
    SE_050 = 50,
    SE_051 = 51,
    SE_052 = 52,
    SE_053 = 53,
    SE_054 = 54,
    SE_055 = 55,
    SE_056 = 56,
    SE_057 = 57,
    SE_058 = 58,
    SE_059 = 59,
    SE_137 = 137,
    SE_138 = 138,
    SE_139 = 139,
    SE_140 = 140,
    SE_141 = 141,
    // Puzzle moments of our own: the start logo, the last bonus and the bombs' birth.
    ReadyGo = 101,
    LastBonusCutin = 102,
    BombCreate = 103,
    CatJumpIn = 104,
    LastBonusBombChange = 105,
};

class SoundManager : public SingletonDontDestroyMonoBehaviour<SoundManager> {
public:
    SoundManager();

    // Share of the remaining distance the music volume moves per frame.
    float BGMFabeLerp = 0.1f;
    float BGMVolume = 1;
    float nowBGMTargetVolume = 1;
    float SEVolume = 1;
    float VoiceVolume = 1;

    static constexpr const char* STREAM = "BGM";
    static constexpr const char* SFX = "SFX";
    static constexpr const char* VOICE = "VFX";
    static constexpr const char* TAP_CAT_VOICE_LIST_PATH = "TapVoiceList/TapCatVoiceList";
    static constexpr float DEFAULT_BGM_VOLUME = 0.75f;
    static constexpr float DEFAULT_SE_VOLUME = 0.9f;
    static constexpr float DEFAULT_VOICE_VOLUME = 1.0f;
    // Delay between choosing a track and starting it.
    static constexpr float BGM_START_DELAY = 0.1f;

    // Logs every track started and every effect played; scenes switch it with a
    // SoundLogSetting.
    bool IsLog = false;
    // One line of the sound log, "<call>() : <name>", while IsLog is on: the manager's own
    // sounds and those that play beside it (the stories' music and effects).
    void LogSound(const std::string& call, const std::string& name) const;
    // An effect's name in the log: its member name, a cat voice by its list
    // ("CatVoice_Male_203"), else its number.
    std::string SEName(SE se) const;

    void Initialize() override;

    void PlayBGM(BGM bgm, bool isRestart = false);
    void PlaySE(SE se, bool forcePlay = false);
    void PlaySE(SE se, float volume, bool forcePlay);
    // Reads an effect's clip now, so its first play in the middle of a cascade reads no file.
    void PreloadSE(SE se) { SEClip(se); }
    void PlayCatVoice(CatVoice cat);
    void BGMFabeOut();
    void BGMFabeIn();
    void SetBGM(float value);
    void SetSE(float value);
    void SetVoice(float value);
    void Mute(bool flag);
    BGM NowBGM() const { return nowBGM; }

    // The current music volume (what the music source plays at).
    float BGMSourceVolume() const;
    engine::AudioSource* BGMSource() const { return bgmASource.get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& SEAudioSources() const { return seAudioSources; }
    const CatTapVoiceList* TapVoiceData() const { return tapVoiceData.get(); }
    // True while a chosen track waits for its delayed start.
    bool IsBGMStartPending() const { return bgmStartPending; }

    // The resource path of a track or effect ("Sound/BGM/bgm_009", "Sound/SE/se_015").
    static std::string BGMResourcePath(BGM bgm);
    static std::string SEResourcePath(int number);
    static bool IsLocalSE(SE se);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("BGMFabeLerp", BGMFabeLerp);
        v("IsLog", IsLog);
    }

protected:
    void Update() override;

private:
    void StartPendingBGM();
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path);
    const std::shared_ptr<engine::AudioClip>& SEClip(SE se);
    void LoadTapVoiceList();

    engine::Ref<engine::AudioSource> bgmASource;
    BGM nowBGM = BGM::None;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
    // Effects by number, found or not: a blast plays hundreds a frame, and building the
    // path for each allocated.
    std::map<int, std::shared_ptr<engine::AudioClip>> seClips;
    std::vector<engine::Ref<engine::AudioSource>> seAudioSources;
    std::set<SE> localSEfiles;
    std::shared_ptr<CatTapVoiceList> tapVoiceData;
    // Seconds left before the chosen track starts; negative when nothing waits. Kept on
    // this persistent object so a scene change in between does not drop the start.
    bool bgmStartPending = false;
    float pendingBGMDelay = 0;  // seconds left while bgmStartPending
};
