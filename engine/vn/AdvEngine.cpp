/*
 * Plays a scenario as a state machine driven by Update. StartScenario loads and parses the table;
 * RunCommands then feeds rows to Execute until one changes state_, for a text page, a timed wait,
 * a choice, a custom message or a file load. Taps, Select, the timers, a cleared wait flag and
 * finished loads set state_ back to Running, and the rows go on from there. pc_ already points
 * past the row being executed, which jumps and choices rely on. Files go through LoadFile, where
 * loadToken_ cuts off callbacks that belong to an earlier scenario.
 */
#include "engine/vn/AdvEngine.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/vn/AdvCharacterLayer.h"
#include "engine/vn/AdvMessageWindow.h"
#include "engine/vn/AdvSelectionView.h"
#include "engine/vn/ScenarioImporter.h"
#include "engine/vn/ScenarioParser.h"

#include <algorithm>
#include <charconv>
#include <utility>

LUMORA_REGISTER_AS(engine::vn::AdvEngine, "AdvEngine");

namespace engine::vn {

namespace {

// Rows run in one frame at most: a jump loop without a waiting row cannot hang a frame.
constexpr int kRowsPerFrame = 2000;

// Built anew by appending: one pass, and nothing is moved around inside the text.
void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
    // An empty search text would match at once without moving start on, so the loop below would
    // never end.
    if (from.empty() || s.find(from) == std::string::npos) return;
    std::string out;
    out.reserve(s.size());
    size_t start = 0, at = 0;
    while ((at = s.find(from, start)) != std::string::npos) {
        out.append(s, start, at - start);
        out.append(to);
        // The search goes on behind the match in the old text, so inserted text is not searched
        // again.
        start = at + from.size();
    }
    out.append(s, start, std::string::npos);
    s = std::move(out);
}

// Depth first: a child, then all below it, then the next sibling. The first match wins when names
// repeat, and t itself is not tested.
Transform* FindDeep(Transform* t, const std::string& name) {
    for (Transform* c : t->children()) {
        if (c->gameObject()->name == name) return c;
        if (Transform* f = FindDeep(c, name)) return f;
    }
    return nullptr;
}

AudioSource* MakeSource(GameObject* owner, const std::string& name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetParent(owner->transform(), false);
    auto* s = go->AddComponent<AudioSource>();
    // Nothing sounds until a row asks for it.
    s->playOnAwake = false;
    return s;
}

}  // namespace

// References set in the template win; just the unset ones are searched for. Parts that are still
// missing stay null, so later code tests them before use.
void AdvEngine::Awake() {
    FileManager.projectFolder = FileManager.projectFolder.empty() ? "map_adv_testpro" : FileManager.projectFolder;
    if (!messageWindow) messageWindow = GetComponentInChildren<AdvMessageWindow>(true);
    if (!characterLayer) characterLayer = GetComponentInChildren<AdvCharacterLayer>(true);
    if (!selectionView) selectionView = GetComponentInChildren<AdvSelectionView>(true);
    if (!bgImage)
        if (Transform* t = FindDeep(transform(), "BGImage")) bgImage = t->GetComponent<Image>();
    bgm_ = MakeSource(gameObject(), "AdvBgm");
    ambience_ = MakeSource(gameObject(), "AdvAmbience");
    se_ = MakeSource(gameObject(), "AdvSe");
    voice_ = MakeSource(gameObject(), "AdvVoice");
    if (selectionView) selectionView->onSelect = [this](int i) { Select(i); };
}

// A listener stays after it has been called and hears the end of later scenarios too, until it is
// removed by the id returned here. Ids count up from 1.
int AdvEngine::AddScenarioEndListener(std::function<void()> listener) {
    int id = nextListenerId_++;
    endListeners_.emplace_back(id, std::move(listener));
    return id;
}

void AdvEngine::RemoveScenarioEndListener(int id) {
    std::erase_if(endListeners_, [id](auto& l) { return l.first == id; });
}

GameObject* AdvEngine::FindUiObject(const std::string& name) const {
    Transform* t = FindDeep(transform(), name);
    return t ? t->gameObject() : nullptr;
}

std::vector<std::string> AdvEngine::ChoiceTexts() const {
    std::vector<std::string> out;
    // Choices are gathered row by row before they are shown, so a list that is not on screen yet
    // is reported as empty.
    if (state_ != State::Selection) return out;
    for (auto& c : choices_) out.push_back(c.text);
    return out;
}

// Subfolders are not allowed in a key written in a row; the folder is added later by FileManager.
// The scenario name and line go into the log message.
bool AdvEngine::SafeKey(const std::string& key, const ScenarioRow& row) const {
    return AdvFileManager::IsSafeAssetKey(key, false, "Scenario '" + scenarioName_ + "' line " + std::to_string(row.Line()));
}

// Parameters go in first, so line breaks and page marks inside their values work as well. Empty
// pages are dropped, but at least one page is returned: "a<page><page>b" gives "a" and "b",
// "<page>b" gives "b", and an empty cell gives one empty page.
std::vector<std::string> AdvEngine::PrepareText(const std::string& cell) const {
    std::string text = Param.Substitute(cell);
    ReplaceAll(text, "\\n", "\n");
    ReplaceAll(text, "<br>", "\n");
    std::vector<std::string> pages;
    size_t start = 0;
    while (true) {
        size_t at = text.find("<page>", start);
        std::string page = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        // An empty first page is kept for now, so that the result is never an empty list; it is
        // erased below if a real page follows.
        if (!page.empty() || pages.empty()) pages.push_back(page);
        if (at == std::string::npos) break;
        // 6 is the length of "<page>".
        start = at + 6;
    }
    if (pages.size() > 1 && pages.front().empty()) pages.erase(pages.begin());
    return pages;
}

// Drops what the old scenario was doing and loads the new one. On failure onLoaded is not called,
// but the end listeners still are. Sounds that are playing are left alone.
void AdvEngine::StartScenario(const std::string& name, std::function<void()> onLoaded) {
    // Loads still under way carry the old number, so their callbacks do nothing when they finish
    // and cannot change the new scenario's state.
    ++loadToken_;
    scenario_.reset();
    pc_ = 0;
    choices_.clear();
    waitingCommand_.reset();
    pages_.clear();
    scenarioName_ = name;
    if (selectionView) selectionView->Hide();
    state_ = State::LoadingFile;
    if (!AdvFileManager::IsSafeAssetKey(name, false, "AdvEngine scenario")) {
        Log::Error("AdvEngine: scenario '" + name.substr(0, 100) + "' refused");
        // The end is left to the next Update, so listeners do not run inside the caller's
        // StartScenario call.
        state_ = State::EndPending;
        return;
    }
    const std::string file = FileManager.ScenarioFileName(name);
    files_.erase(file);  // read again: the row hook may rewrite it differently now
    LoadFile(file, AdvFileType::Text, [this, name, onLoaded](AdvFile* f) {
        if (!f) {
            Log::Error("AdvEngine: scenario '" + name + "' could not be loaded");
            state_ = State::EndPending;
            return;
        }
        ScenarioTable table;
        table.name = name;
        std::string error;
        if (!ScenarioParser::Parse(f->text, table, &error)) {
            Log::Error("AdvEngine: scenario '" + name + "' unreadable: " + error);
            state_ = State::EndPending;
            return;
        }
        scenario_ = std::make_shared<Scenario>(ScenarioImporter::Import(std::move(table)));
        state_ = State::Running;
        // Rows run from Update, so the game can set parameters or handlers here before row 0 is
        // executed.
        if (onLoaded) onLoaded();
    });
}

// Holds the story in LoadingFile until the file is there, then calls then with the file, or with
// null on failure. A name that was asked for before is answered at once, without a load, and a
// failed one gets null again.
void AdvEngine::LoadFile(const std::string& fileName, AdvFileType type, std::function<void(AdvFile*)> then) {
    if (auto it = files_.find(fileName); it != files_.end()) {
        AdvFile* f = it->second.get();
        then(f && f->IsLoadEnd() ? f : nullptr);
        return;
    }
    std::unique_ptr<AdvFile> file = FileManager.GetFile(fileName, type);
    if (!file) {
        then(nullptr);
        return;
    }
    // files_ owns the file and raw only points at it, so the entry has to stay while the load
    // runs.
    AdvFile* raw = file.get();
    files_[fileName] = std::move(file);  // kept, failed ones too: each file is asked for once
    // StartScenario has already set LoadingFile, and returning to that state would leave the story
    // stuck; it resumes as Running instead.
    const State resume = state_ == State::LoadingFile ? State::Running : state_;
    state_ = State::LoadingFile;
    const int token = loadToken_;
    // One function serves as both callbacks, and this shared flag lets only its first call count.
    auto done = std::make_shared<bool>(false);
    auto finish = [this, raw, then, token, resume, done, fileName]() {
        // Tested before raw is touched: StartScenario may have erased the file from files_ since
        // the load began.
        if (*done || token != loadToken_) return;
        *done = true;
        if (!raw->IsLoadEnd()) Log::Warning("AdvEngine: file '" + fileName + "' could not be loaded");
        // Set before then runs, so a state chosen there stays, such as Text from BeginText or
        // EndPending after an unreadable scenario.
        state_ = resume;
        then(raw->IsLoadEnd() ? raw : nullptr);
    };
    StartCoroutine(raw->Load(finish, finish));
}

void AdvEngine::Update() {
    // Copied each frame, so a changed volume setting is heard at once, also on sounds already
    // playing.
    if (bgm_) bgm_->SetVolume(SoundVolumes.bgm);
    if (ambience_) ambience_->SetVolume(SoundVolumes.ambience);
    if (se_) se_->SetVolume(SoundVolumes.se);
    if (voice_) voice_->SetVolume(SoundVolumes.voice);

    const float dt = Time::deltaTime();
    switch (state_) {
        case State::Text:
            if (Config.isSkip) {
                if (messageWindow) messageWindow->RevealAll();
                skipTimer_ += dt;
                // With an interval of 0.1 seconds, a page stays until the frames add up to 0.1;
                // ShowTextPage then starts the timer again from 0.
                if (skipTimer_ >= Config.skipInterval) NextPage();
            } else if (messageWindow) {
                messageWindow->Reveal(dt * Config.messageSpeed);
            }
            break;
        case State::Waiting:
            waitLeft_ -= dt;
            if (waitLeft_ <= 0 || Config.isSkip) state_ = State::Running;
            break;
        case State::Custom:
            // The handler keeps its own pointer to the command and clears the flag when done; the
            // story goes on in the next Update.
            if (!waitingCommand_ || !waitingCommand_->IsWait()) {
                waitingCommand_.reset();
                state_ = State::Running;
            }
            break;
        default:
            break;
    }
    // These come after the switch, so a wait that has just ended runs its next rows in this frame,
    // and a scenario whose last row has run also ends in it.
    if (state_ == State::Running) RunCommands();
    if (state_ == State::EndPending) FireEnd();
}

void AdvEngine::FireEnd() {
    // Set before the listeners run, so that a listener which starts another scenario keeps its new
    // state.
    state_ = State::Ended;
    // The box goes with the story: an empty box would stay on show through the fade out.
    if (messageWindow) {
        messageWindow->Clear();
        messageWindow->SetVisible(false);
    }
    auto listeners = endListeners_;  // a listener may remove itself or others
    for (auto& [id, fn] : listeners)
        if (fn) fn();
}

void AdvEngine::RunCommands() {
    // Rows left over when the budget is spent run in the next frame, since state_ is still
    // Running.
    for (int budget = kRowsPerFrame; state_ == State::Running && budget > 0; --budget) {
        if (!scenario_ || pc_ >= scenario_->commands.size()) {
            state_ = State::EndPending;
            return;
        }
        AdvCommand c = scenario_->commands[pc_++];  // a copy: a handler may start another scenario
        Execute(c);
    }
}

// Carries out one row. A row that needs time changes state_, which stops the loop in RunCommands;
// the others leave it Running and the next row follows at once.
void AdvEngine::Execute(const AdvCommand& c) {
    const ScenarioRow& row = c.row;
    const std::string& arg1 = row.Cell("Arg1");
    switch (c.type) {
        case AdvCommandType::Text:
            if (!arg1.empty()) {
                // The picture may arrive after this call has returned, when the row that c refers
                // to is gone, so the callback holds its own copy.
                ScenarioRow copy = row;
                ShowCharacter(arg1, row.Cell("Arg3"), [this, copy] { BeginText(copy); });
            } else {
                BeginText(row);
            }
            break;
        case AdvCommandType::Bg:
            if (arg1.empty()) {
                // No background: what lies under the story (the island) shows through.
                bgKey_.clear();
                if (bgImage) {
                    bgImage->sprite = nullptr;
                    bgImage->color = Color{1, 1, 1, 0};
                }
                break;
            }
            if (!SafeKey(arg1, row)) break;
            LoadFile(FileManager.BgFileName(arg1), AdvFileType::Texture, [this, arg1](AdvFile* f) {
                // If the load fails, the old background and its key stay. bgKey_ changes together
                // with the picture, so CurrentBg names what is on screen.
                if (!f || !f->texture || !bgImage) return;
                bgImage->sprite = f->texture;
                bgImage->color = Color{1, 1, 1, 1};
                bgKey_ = arg1;
            });
            break;
        case AdvCommandType::Bgm:
            // Called before the file is loaded, and also when the same tune is already playing.
            if (onMusicStart && !row.Cell("Arg1").empty()) onMusicStart();
            PlaySound(c.type, row, bgm_.get(), true, &bgmKey_);
            break;
        case AdvCommandType::StopBgm:
            StopLoop(c.type, bgm_.get(), bgmKey_);
            break;
        case AdvCommandType::Ambience:
            PlaySound(c.type, row, ambience_.get(), true, &ambienceKey_);
            break;
        case AdvCommandType::StopAmbience:
            StopLoop(c.type, ambience_.get(), ambienceKey_);
            break;
        case AdvCommandType::Se:
            PlaySound(c.type, row, se_.get(), false, nullptr);
            break;
        case AdvCommandType::Voice:
            PlaySound(c.type, row, voice_.get(), false, nullptr);
            break;
        case AdvCommandType::CharaOn:
            if (!arg1.empty()) ShowCharacter(arg1, row.Cell("Arg3"), nullptr);
            break;
        case AdvCommandType::CharaOff:
            if (!characterLayer) break;
            if (arg1.empty()) characterLayer->HideAll();
            else characterLayer->Hide(arg1);
            break;
        case AdvCommandType::Wait: {
            float s = 0;
            auto [p, ec] = std::from_chars(arg1.data(), arg1.data() + arg1.size(), s);
            (void)p;
            // "1.5" waits 1.5 seconds and "90" is cut to 60. Text that does not start with a
            // number, a leading space, zero or a negative value means no wait, and so does skip
            // mode.
            if (ec == std::errc() && s > 0 && !Config.isSkip) {
                waitLeft_ = std::min(s, 60.0f);
                state_ = State::Waiting;
            }
            break;
        }
        case AdvCommandType::Selection:
            choices_.push_back({arg1, Param.Substitute(row.Cell("Text"))});
            // Neighbouring Selection rows form one list. With three in a row, the first two only
            // add their choice; the third sees another kind of row, or the end, and shows all
            // three.
            if (pc_ >= scenario_->commands.size() || scenario_->commands[pc_].type != AdvCommandType::Selection)
                ShowChoices();
            break;
        case AdvCommandType::SelectionEnd:
            // After Select the list is empty, so this row does nothing then.
            if (!choices_.empty()) ShowChoices();
            break;
        case AdvCommandType::Label:
            break;
        case AdvCommandType::Jump: {
            long at = scenario_->FindLabel(arg1);
            // With an unknown label the story simply goes on with the row after the jump.
            if (at < 0) Log::Warningf("Scenario '{}' line {}: no label '{}'", scenarioName_, row.Line(), arg1.substr(0, 64));
            else pc_ = static_cast<size_t>(at);
            break;
        }
        case AdvCommandType::SendMessage: {
            auto command = std::make_shared<AdvCustomMessageCommand>(row);
            // The wait flag starts out false, so a refused message, or a handler that does not set
            // it, lets the story go on at once.
            if (CustomMessages.Dispatch(command) && command->IsWait()) {
                waitingCommand_ = command;
                state_ = State::Custom;
            }
            break;
        }
        case AdvCommandType::End:
            state_ = State::EndPending;
            break;
    }
}

// Tries the cheapest way first: move a character already shown, then show a model, then load a
// still picture. then also runs when the key is refused or the picture fails to load, so the text
// waiting behind it still appears.
void AdvEngine::ShowCharacter(const std::string& key, const std::string& position, std::function<void()> then) {
    auto next = [then] {
        if (then) then();
    };
    if (!characterLayer || !AdvFileManager::IsSafeAssetKey(key, false, "Scenario '" + scenarioName_ + "' character")) {
        next();
        return;
    }
    std::optional<float> x = characterLayer->PositionX(position);
    if (characterLayer->Move(key, x)) {
        next();
        return;
    }
    if (!AdvCharacterLayer::IsStillKey(key) && characterLayer->TryShowModel(key, x)) {
        next();
        return;
    }
    // A key that is not a still key itself gets the suffix: "hero" is loaded as "hero_pic".
    const std::string still = AdvCharacterLayer::IsStillKey(key) ? key : key + "_pic";
    Ref<AdvCharacterLayer> layer = characterLayer;
    LoadFile(FileManager.CharacterFileName(still), AdvFileType::Texture, [layer, key, x, next](AdvFile* f) {
        if (f && f->texture && layer) layer->ShowStill(key, f->texture, x);
        next();
    });
}

void AdvEngine::PlaySound(AdvCommandType command, const ScenarioRow& row, AudioSource* source, bool loop,
                          std::string* playingKey) {
    const std::string& key = row.Cell("Arg1");
    if (!source || key.empty() || !SafeKey(key, row)) return;
    // A loop asked for again while it plays goes on without a restart. Effects and voices pass no
    // key, so they start each time.
    if (playingKey && *playingKey == key && source->isPlaying()) return;
    const bool isSe = command == AdvCommandType::Se || command == AdvCommandType::Voice;
    // Voices are read from the same folder as effects.
    const std::string file = isSe ? FileManager.SeFileName(key) : FileManager.BgmFileName(key);
    Ref<AudioSource> src(source);
    // The file callback runs on this engine's own routine (or at once), never after it.
    LoadFile(file, AdvFileType::Sound, [this, command, src, loop, playingKey, key](AdvFile* f) {
        if (!f || !f->sound || !src) return;
        if (loop) {
            src->SetClip(f->sound);
            src->SetLoop(true);
            src->Play();
            if (playingKey) *playingKey = key;
        } else {
            // One-shots leave the source's clip alone and can overlap.
            src->PlayOneShot(f->sound);
        }
        if (onSound) onSound(command, key);
    });
}

void AdvEngine::StopLoop(AdvCommandType command, AudioSource* source, std::string& playingKey) {
    if (source) source->Stop();
    // The key is taken out before it is reported, so a second stop row finds it empty and reports
    // nothing.
    const std::string stopped = std::exchange(playingKey, std::string());
    if (!stopped.empty() && onSound) onSound(command, stopped);
}

void AdvEngine::BeginText(const ScenarioRow& row) {
    speaker_ = Param.Substitute(row.Cell("Arg2"));
    pages_ = PrepareText(row.Cell("Text"));
    page_ = 0;
    ShowTextPage();
}

void AdvEngine::ShowTextPage() {
    skipTimer_ = 0;
    state_ = State::Text;
    if (messageWindow) messageWindow->ShowPage(speaker_, page_ < pages_.size() ? pages_[page_] : std::string());
}

// With two pages, page_ goes from 0 to 1 and shows the second; the next call makes it 2, and the
// rows go on.
void AdvEngine::NextPage() {
    if (state_ != State::Text) return;
    if (++page_ < pages_.size()) {
        ShowTextPage();
        return;
    }
    state_ = State::Running;
}

// While the page is still being revealed, a tap only completes it; the next one moves on. Without
// a message window a tap moves on directly.
void AdvEngine::OnTap() {
    if (state_ != State::Text) return;
    if (messageWindow && !messageWindow->IsRevealed()) {
        messageWindow->RevealAll();
        return;
    }
    NextPage();
}

void AdvEngine::ShowChoices() {
    // Has to be set first, because Select ignores calls in any other state.
    state_ = State::Selection;
    if (!selectionView) {
        Log::Warning("AdvEngine: no choice buttons; the first choice is taken");
        Select(0);
        return;
    }
    std::vector<std::string> texts;
    for (auto& c : choices_) texts.push_back(c.text);
    selectionView->Show(texts);
}

void AdvEngine::Select(int index) {
    if (state_ != State::Selection || index < 0 || index >= static_cast<int>(choices_.size())) return;
    // Copied out, because the next line destroys the choice it belongs to.
    std::string label = choices_[static_cast<size_t>(index)].label;
    choices_.clear();
    if (selectionView) selectionView->Hide();
    state_ = State::Running;
    // A choice without a label, or with an unknown one, goes on after the last Selection row,
    // where pc_ already stands.
    if (label.empty()) return;
    long at = scenario_ ? scenario_->FindLabel(label) : -1;
    if (at < 0) Log::Warningf("Scenario '{}': no label '{}' for the choice", scenarioName_, label.substr(0, 64));
    else pc_ = static_cast<size_t>(at);
}

}  // namespace engine::vn
