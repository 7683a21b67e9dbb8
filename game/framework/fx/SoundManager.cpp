/*
 * Plays one music track at a time beside overlapping short sounds. Initialize prepares the audio
 * sources, the stored volumes and the voice list that the other methods work on. PlayBGM only
 * records the chosen track and arms a delay; Update counts it down, has StartPendingBGM load and
 * play the clip, and moves the source's volume toward nowBGMTargetVolume, the value that the fades
 * and SetBGM change. Effects and cat voices both end in the longer PlaySE, which borrows an idle
 * source and takes its clip from a cache kept by number.
 */
#include "game/framework/fx/SoundManager.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/framework/fx/CatTapVoiceList.h"
#include "game/framework/util/EnumStringCache.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

LUMORA_REGISTER(SoundManager);

namespace {
constexpr const char* SE_SOURCE_NAME = "se_audioSource";
// Effect sources made when the manager's object brings none of its own.
constexpr int DEFAULT_SE_SOURCE_COUNT = 8;
}  // namespace

SoundManager::SoundManager() = default;

namespace {

// The member name, or the number for a value the enumeration does not name.
template <class E>
std::string MemberName(E value) {
    std::string name = Quarn::EnumStringCache<E>::EnumToString(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : name;
}

}  // namespace

std::string SoundManager::BGMResourcePath(BGM bgm) {
    return fmt::format("Sound/BGM/bgm_{:03d}", static_cast<int>(bgm));
}

std::string SoundManager::SEResourcePath(int number) { return fmt::format("Sound/SE/se_{:03d}", number); }

bool SoundManager::IsLocalSE(SE se) {
    switch (se) {
        case SE::SE_009:
        case SE::ButtonClick:
        case SE::ShowPopup:
        case SE::HidePopup:
        case SE::SE_137:
        case SE::SE_138:
        case SE::SE_139:
        case SE::SE_140:
        case SE::SE_141: return true;
        default: return false;
    }
}

void SoundManager::Initialize() {
    SingletonDontDestroyMonoBehaviour<SoundManager>::Initialize();

    // A source already on the object is reused, but its streaming, auto-play and loop settings are
    // overwritten, so values configured there do not survive.
    engine::AudioSource* music = GetComponent<engine::AudioSource>();
    if (!music) music = gameObject()->AddComponent<engine::AudioSource>();
    music->stream = true;
    music->playOnAwake = false;
    music->SetLoop(true);
    bgmASource = music;

    seAudioSources.clear();
    // Only direct children with exactly this name join the pool. If there is at least one, no more
    // are made, so the scene object can set the pool's size: three such children mean three
    // sources, none means eight.
    for (engine::Transform* child : transform()->children())
        if (child->gameObject()->name == SE_SOURCE_NAME)
            if (auto* src = child->gameObject()->GetComponent<engine::AudioSource>()) seAudioSources.emplace_back(src);
    if (seAudioSources.empty()) {
        for (int i = 0; i < DEFAULT_SE_SOURCE_COUNT; ++i) {
            engine::GameObject* go = engine::GameObject::Create(SE_SOURCE_NAME);
            go->transform()->SetParent(transform(), false);
            auto* src = go->AddComponent<engine::AudioSource>();
            src->playOnAwake = false;
            seAudioSources.emplace_back(src);
        }
    }

    // Starts silent; Update then raises the volume to the target set below.
    music->SetVolume(0);
    BGMVolume = engine::Prefs::GetFloat(STREAM, DEFAULT_BGM_VOLUME);
    SEVolume = engine::Prefs::GetFloat(SFX, DEFAULT_SE_VOLUME);
    VoiceVolume = engine::Prefs::GetFloat(VOICE, DEFAULT_VOICE_VOLUME);
    nowBGMTargetVolume = BGMVolume;

    localSEfiles = {SE::SE_009, SE::ButtonClick, SE::ShowPopup, SE::HidePopup, SE::SE_137,
                    SE::SE_138, SE::SE_139,      SE::SE_140,    SE::SE_141};
    LoadTapVoiceList();
}

// The old list is dropped first, so a missing or empty file leaves no list at all, and
// PlayCatVoice then falls back to its fixed sound.
void SoundManager::LoadTapVoiceList() {
    tapVoiceData.reset();
    auto text = engine::Resources::Load<engine::TextAsset>(TAP_CAT_VOICE_LIST_PATH);
    if (!text || text->text.empty()) return;
    tapVoiceData = CatTapVoiceList::FromJson(text->text);
}

// Only clips that were found are kept here, so a missing path is looked up again on the next call.
// SEClip adds its own memory of failures on top.
std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (clip) clips[path] = clip;
    return clip;
}

// A clip that fails to load is stored as null, so its file is tried once and never again for this
// manager. The returned reference stays valid while other effects are added, because std::map does
// not move its entries.
const std::shared_ptr<engine::AudioClip>& SoundManager::SEClip(SE se) {
    const int number = static_cast<int>(se);
    auto it = seClips.find(number);
    if (it == seClips.end()) it = seClips.emplace(number, LoadClip(SEResourcePath(number))).first;
    return it->second;
}

float SoundManager::BGMSourceVolume() const {
    engine::AudioSource* music = bgmASource.get();
    return music ? music->volume() : 0;
}

std::string SoundManager::SEName(SE se) const {
    std::string name = Quarn::EnumStringCache<SE>::EnumToString(se);
    if (!name.empty()) return name;
    // Cat voices have no member of their own: they are named by the list they come from.
    const int id = static_cast<int>(se);
    if (const CatTapVoiceList* voices = tapVoiceData.get()) {
        const std::pair<const TapVoiceList*, const char*> lists[] = {
            {&voices->maleCatVoicce, "Male"}, {&voices->femaleCatVoicce, "Female"}, {&voices->childCatVoicce, "Kitten"}};
        for (const auto& [list, kind] : lists)
            if (std::find(list->voiece.begin(), list->voiece.end(), id) != list->voiece.end())
                return fmt::format("CatVoice_{}_{}", kind, id);
    }
    return std::to_string(id);
}

void SoundManager::LogSound(const std::string& call, const std::string& name) const {
    if (IsLog) engine::Log::Info(call + "() : " + name);
}

// --- music ---------------------------------------------------------------------------

void SoundManager::PlayBGM(BGM bgm, bool isRestart) {
    // Asking again for the current track neither restarts it nor resets its delay or a fade;
    // isRestart forces all of that.
    if (bgm == nowBGM && !isRestart) return;
    if (IsLog) LogSound("PlayBGM", MemberName(bgm));
    engine::AudioSource* music = bgmASource.get();
    // Cancels a start still waiting from an earlier call. Without this, choosing None within the
    // delay would leave the countdown running for nothing.
    bgmStartPending = false;
    if (bgm == BGM::None) {
        nowBGM = BGM::None;
        if (music) {
            music->Stop();
            music->SetClip(nullptr);
        }
        return;
    }
    if (music) {
        music->Stop();
        music->SetClip(nullptr);
        // The new track begins from silence and is faded in by Update.
        music->SetVolume(0);
    }
    nowBGM = bgm;
    // Brings the target back up in case BGMFabeOut had left it at 0.
    nowBGMTargetVolume = BGMVolume;
    // The start waits here, on the object that survives scene loads, so a scene change
    // inside the delay cannot drop it while nowBGM already names the track.
    pendingBGMDelay = BGM_START_DELAY;
    bgmStartPending = true;
}

void SoundManager::StartPendingBGM() {
    bgmStartPending = false;
    engine::AudioSource* music = bgmASource.get();
    if (!music || nowBGM == BGM::None) return;
    // nowBGM is read when the delay ends, so of several tracks chosen within it only the last is
    // loaded.
    music->SetClip(LoadClip(BGMResourcePath(nowBGM)));
    if (music->clip()) music->Play();
}

// Only the target changes: the track keeps running silently and stays in nowBGM, so BGMFabeIn can
// bring it back without a restart.
void SoundManager::BGMFabeOut() {
    if (nowBGM != BGM::None) nowBGMTargetVolume = 0;
}

void SoundManager::BGMFabeIn() {
    if (nowBGM != BGM::None) nowBGMTargetVolume = BGMVolume;
}

void SoundManager::Update() {
    // With steps of 0.04 s the 0.1 s delay goes to 0.06, 0.02 and -0.02, and the track starts on
    // the fourth update.
    if (bgmStartPending) {
        // As the scene timer's delays: due once the time has run out before this step
        // (a step may take it below zero).
        if (pendingBGMDelay <= 0) StartPendingBGM();
        else pendingBGMDelay -= engine::Time::deltaTime();
    }

    if (engine::AudioSource* music = bgmASource.get()) {
        float volume = music->volume();
        // A target of 0 is applied at once; other targets are approached gradually. With a factor
        // of 0.1, going from 0 to 0.75 gives 0.075, then 0.1425, and stops once the gap is under
        // 0.001. The steps count frames, not seconds, so the fade is quicker at higher frame
        // rates.
        if (nowBGMTargetVolume == 0) volume = 0;
        if (std::abs(volume - nowBGMTargetVolume) >= 0.001f)
            volume = volume + (nowBGMTargetVolume - volume) * BGMFabeLerp;
        music->SetVolume(volume);
    }

    // Debug keys of a connected keyboard; not while a text field takes the typing.
    bool typing = false;
    if (engine::EventSystem* es = engine::EventSystem::current())
        if (engine::GameObject* sel = es->currentSelectedGameObject())
            if (auto* field = sel->GetComponent<engine::InputField>()) typing = field->isFocused();
    if (!typing) {
        if (engine::Input::GetKeyDown(engine::KeyCode::W)) PlayBGM(BGM::Title, false);
        if (engine::Input::GetKeyDown(engine::KeyCode::S)) PlayBGM(BGM::Map, false);
    }
}

// --- effects -------------------------------------------------------------------------

void SoundManager::PlaySE(SE se, bool forcePlay) { PlaySE(se, SEVolume, forcePlay); }

void SoundManager::PlaySE(SE se, float volume, bool forcePlay) {
    engine::AudioSource* target = nullptr;
    // The first idle source in list order wins; references whose source is gone are skipped.
    for (auto& ref : seAudioSources) {
        engine::AudioSource* src = ref.get();
        if (src && !src->isPlaying()) {
            target = src;
            break;
        }
    }
    if (!target) {
        // With every source busy, an ordinary effect is dropped and only a forced one goes on.
        if (!forcePlay || seAudioSources.empty()) return;
        // Layered on the first source: a one-shot does not stop what it plays.
        target = seAudioSources.front().get();
        if (!target) return;
    }
    target->SetVolume(volume);
    // Built-in effects (localSEfiles) and bundle effects share one resource path until
    // bundles carry sounds of their own.
    if (const auto& clip = SEClip(se)) target->PlayOneShot(clip);
    if (IsLog) LogSound("PlaySE", SEName(se));
}

void SoundManager::PlayCatVoice(CatVoice cat) {
    int id = 0;
    if (const CatTapVoiceList* data = tapVoiceData.get()) {
        switch (cat) {
            case CatVoice::Kitten: id = data->childCatVoicce.GetRandom(); break;
            case CatVoice::Female: id = data->femaleCatVoicce.GetRandom(); break;
            case CatVoice::Male: id = data->maleCatVoicce.GetRandom(); break;
        }
    }
    // 0 stands for no voice, whether no list was loaded or the draw itself gave 0.
    if (id == 0) id = static_cast<int>(SE::SE_047);
    // The id may have no SE member. The cast is still valid because the enumeration has a fixed
    // int32_t base. Forcing lets the voice sound even when the pool is busy.
    PlaySE(static_cast<SE>(id), VoiceVolume, true);
}

// --- volumes -------------------------------------------------------------------------

void SoundManager::SetBGM(float value) {
    // Setting the target as well makes a change audible on the playing track, through Update, and
    // also ends a fade-out.
    nowBGMTargetVolume = value;
    engine::Prefs::SetFloat(STREAM, value);
    engine::Prefs::Save();
    BGMVolume = engine::Prefs::GetFloat(STREAM, DEFAULT_BGM_VOLUME);
}

void SoundManager::SetSE(float value) {
    SEVolume = value;
    engine::Prefs::SetFloat(SFX, value);
    engine::Prefs::Save();
}

void SoundManager::SetVoice(float value) {
    VoiceVolume = value;
    engine::Prefs::SetFloat(VOICE, value);
    engine::Prefs::Save();
}

// Muting forgets the current track, so unmuting starts Map whatever was playing before. The music
// is stopped before the object is switched off, and the object is switched on again before a track
// is chosen.
void SoundManager::Mute(bool flag) {
    if (flag) {
        PlayBGM(BGM::None, false);
        gameObject()->SetActive(false);
    } else {
        gameObject()->SetActive(true);
        PlayBGM(BGM::Map, true);
    }
}
