#pragma once
// The story engine: plays one scenario at a time on the object tree of its template
// ("UI/ADVRoot"): a background, the characters, the message box with its reveal and
// pages, choices, music, ambience, effects and voices at its own volumes, and the custom
// messages that hand control to the game until it lets the story go on. When the last
// row has run (or an End row), the end listeners hear of it once.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/vn/AdvConfig.h"
#include "engine/vn/AdvCustomMessageTable.h"
#include "engine/vn/AdvFileManager.h"
#include "engine/vn/AdvParameters.h"
#include "engine/vn/AdvSoundVolumes.h"
#include "engine/vn/Scenario.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::vn {

class AdvCharacterLayer;
class AdvMessageWindow;
class AdvSelectionView;

class AdvEngine : public Behaviour {
public:
    enum class State { Idle, LoadingFile, Running, Text, Selection, Custom, Waiting, EndPending, Ended };

    // --- template settings ---------------------------------------------------------------
    Ref<AdvMessageWindow> messageWindow;
    Ref<AdvCharacterLayer> characterLayer;
    Ref<AdvSelectionView> selectionView;
    Ref<Image> bgImage;

    // --- the engine's parts ---------------------------------------------------------------
    AdvParameters Param;
    AdvConfig Config;
    AdvSoundVolumes SoundVolumes;
    AdvFileManager FileManager;
    AdvCustomMessageTable CustomMessages;

    // Runs when a Bgm row starts the story's music, so the host can stop its own: the
    // story's tune replaces the game's for the story, instead of playing over it.
    std::function<void()> onMusicStart;
    // Hears each sound the story starts (the row's command: Bgm, Ambience, Se or Voice) and
    // each loop it stops (StopBgm, StopAmbience), with the sound's key, so the host can log
    // the story's sounds beside its own.
    std::function<void(AdvCommandType command, const std::string& key)> onSound;

    // The end-of-scenario event.
    int AddScenarioEndListener(std::function<void()> listener);
    void RemoveScenarioEndListener(int id);

    // Loads and plays a scenario by name. onLoaded runs once it is read, before its first
    // row. A scenario that cannot be read is logged and ends at once.
    void StartScenario(const std::string& name, std::function<void()> onLoaded = nullptr);
    // A tap: reveals the page, or goes on to the next page or row.
    void OnTap();
    // Picks a shown choice.
    void Select(int index);
    void ToggleSkip() { Config.isSkip = !Config.isSkip; }

    // A named object of the interface ("UI"), searched below the engine's root.
    GameObject* FindUiObject(const std::string& name) const;

    State state() const { return state_; }
    bool IsPlaying() const { return state_ != State::Idle && state_ != State::Ended; }
    bool IsEnd() const { return state_ == State::Ended; }
    const std::string& ScenarioName() const { return scenarioName_; }
    const Scenario* CurrentScenario() const { return scenario_.get(); }
    // The row the scenario stands on while a custom message holds it.
    const std::shared_ptr<AdvCustomMessageCommand>& WaitingCommand() const { return waitingCommand_; }
    // The texts of the choices on screen.
    std::vector<std::string> ChoiceTexts() const;
    AudioSource* BgmSource() const { return bgm_.get(); }
    AudioSource* AmbienceSource() const { return ambience_.get(); }
    AudioSource* SeSource() const { return se_.get(); }
    AudioSource* VoiceSource() const { return voice_.get(); }
    // Key of the music playing (empty for none).
    const std::string& CurrentBgm() const { return bgmKey_; }
    const std::string& CurrentBg() const { return bgKey_; }

    // A message cell made ready to show: parameters put in, "\n" and "<br>" made line
    // breaks, split into pages at "<page>".
    std::vector<std::string> PrepareText(const std::string& cell) const;

    void Awake() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("messageWindow", messageWindow);
        v("characterLayer", characterLayer);
        v("selectionView", selectionView);
        v("bgImage", bgImage);
    }
    static void Methods(auto& m) {
        m("OnTap", &AdvEngine::OnTap);
        m("ToggleSkip", &AdvEngine::ToggleSkip);
    }

private:
    struct Choice {
        std::string label;
        std::string text;
    };
    void RunCommands();
    void Execute(const AdvCommand& c);
    void BeginText(const ScenarioRow& row);
    void ShowTextPage();
    void NextPage();
    void ShowChoices();
    void ShowCharacter(const std::string& key, const std::string& position, std::function<void()> then);
    void PlaySound(AdvCommandType command, const ScenarioRow& row, AudioSource* source, bool loop, std::string* playingKey);
    void StopLoop(AdvCommandType command, AudioSource* source, std::string& playingKey);
    void LoadFile(const std::string& fileName, AdvFileType type, std::function<void(AdvFile*)> then);
    bool SafeKey(const std::string& key, const ScenarioRow& row) const;
    void FireEnd();

    State state_ = State::Idle;
    std::string scenarioName_;
    std::shared_ptr<Scenario> scenario_;
    size_t pc_ = 0;
    int loadToken_ = 0;
    std::map<std::string, std::unique_ptr<AdvFile>> files_;
    // message pages
    std::string speaker_;
    std::vector<std::string> pages_;
    size_t page_ = 0;
    float skipTimer_ = 0;
    float waitLeft_ = 0;
    std::vector<Choice> choices_;
    std::shared_ptr<AdvCustomMessageCommand> waitingCommand_;
    std::string bgmKey_, ambienceKey_, bgKey_;
    Ref<AudioSource> bgm_, ambience_, se_, voice_;
    std::vector<std::pair<int, std::function<void()>>> endListeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine::vn
