/*
 * Runs a queue of dialogs in which the front entry is the one on screen. Show appends a prompt and
 * calls Pump, which opens the front one; the close callback removes it, passes the choice on and
 * calls Pump again. Pump is also a frame step, which retries after a Busy opener and notices a
 * dialog that vanished. All state sits in one PromptQueue, and its generation number ties each
 * close callback to the opening it belongs to.
 */
#include "game/data/net/RequestPrompts.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/framework/ui/BaseUIManager.h"

#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"

#include <deque>
#include <memory>
#include <utility>

namespace {

struct Waiting {
    RequestPrompt prompt;
    BoolParameterDel onChoice;
};

struct PromptQueue {
    std::deque<Waiting> waiting;
    bool showing = false;
    std::function<bool()> alive;
    // Bumped for every dialog opened, so a late answer of an old dialog is ignored.
    int generation = 0;
    RequestPrompts::Opener opener;
    bool hooked = false;
};

PromptQueue& Q() {
    static PromptQueue q;
    return q;
}

RequestPrompts::Opened DefaultOpener(const RequestPrompt& p, BoolParameterDel onClosed) {
    RequestPrompts::Opened out;
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) return out;
    auto para = std::make_shared<ToTextWindowPara>();
    para->Title = p.title;
    para->Text = p.text;
    para->Type = static_cast<int>(p.yesNo ? TextWindowType::ButtonYesAndNo : TextWindowType::ButtonOK);
    para->IsFrontOfAll = true;
    para->OnBoolCloseAniEnd = std::move(onClosed);
    if (TextWindow* window = ui->Open<TextWindow>(para, false)) {
        // Keeping the window in a Ref lets alive test it later through get() instead of through
        // the raw pointer.
        engine::Ref<TextWindow> ref(window);
        out.alive = [ref] { return ref.get() != nullptr; };
        out.result = RequestPrompts::OpenResult::Opened;
    } else if (ui->GetWindow<TextWindow>()) {
        // Refused: another dialog that allows no copies is on screen; wait for it.
        out.result = RequestPrompts::OpenResult::Busy;
    }
    return out;
}

void Hook() {
    PromptQueue& q = Q();
    // Show and SetOpener both come through here; the flag keeps Pump and the reset hook from being
    // registered twice.
    if (q.hooked) return;
    q.hooked = true;
    engine::Engine::AddSystem(engine::FramePhase::Update, &RequestPrompts::Pump, 100);
    engine::Engine::AddResetHook([] {
        PromptQueue& r = Q();
        r.waiting.clear();
        r.showing = false;
        r.alive = nullptr;
        // Makes close callbacks handed out before the reset fail their generation test.
        ++r.generation;
        r.opener = nullptr;
    });
}

void Answer(const BoolParameterDel& onChoice, bool choice) {
    if (onChoice) onChoice(choice);
}

}  // namespace

void RequestPrompts::SetOpener(Opener opener) {
    Hook();
    Q().opener = std::move(opener);
}

void RequestPrompts::Show(RequestPrompt prompt, BoolParameterDel onChoice) {
    Hook();
    Q().waiting.push_back({std::move(prompt), std::move(onChoice)});
    Pump();
}

int RequestPrompts::PendingCount() {
    // The prompt on screen stays first in the queue until it is answered.
    return static_cast<int>(Q().waiting.size());
}

bool RequestPrompts::IsShowing() { return Q().showing; }

void RequestPrompts::Pump() {
    PromptQueue& q = Q();
    if (q.showing) {
        if (!q.alive || q.alive()) return;
        // Gone without an answer: the waiting request must still come to an end.
        engine::Log::Warning("RequestPrompts: the dialog closed without an answer");
        q.showing = false;
        q.alive = nullptr;
        ++q.generation;
        if (!q.waiting.empty()) {
            // The entry leaves the queue before its callback runs, because the callback may call
            // Show, which enters Pump again.
            Waiting w = std::move(q.waiting.front());
            q.waiting.pop_front();
            Answer(w.onChoice, false);
        }
    }
    while (!q.showing && !q.waiting.empty()) {
        const int generation = ++q.generation;
        BoolParameterDel onClosed = [generation](bool choice) {
            PromptQueue& s = Q();
            // A second call from the same dialog finds showing false, or a higher generation if
            // the next prompt is already open, and does nothing.
            if (s.generation != generation || !s.showing || s.waiting.empty()) return;
            Waiting w = std::move(s.waiting.front());
            s.waiting.pop_front();
            s.showing = false;
            s.alive = nullptr;
            Answer(w.onChoice, choice);
            Pump();
        };
        // Marked before opening: a dialog may answer from inside its own opening.
        q.showing = true;
        Opened opened = q.opener ? q.opener(q.waiting.front().prompt, onClosed) : DefaultOpener(q.waiting.front().prompt, onClosed);
        // After an answer from inside the opening, onClosed has already removed the entry and
        // pumped the queue, so opened describes a finished dialog and must not be stored in alive.
        if (!q.showing || generation != q.generation) continue;  // answered already
        if (opened.result == OpenResult::Opened) {
            q.alive = std::move(opened.alive);
            return;
        }
        q.showing = false;
        ++q.generation;
        if (opened.result == OpenResult::Busy) return;  // try again next frame
        engine::Log::Warning("RequestPrompts: no dialog can be shown for \"" + q.waiting.front().prompt.title +
                             "\"; taken as no");
        Waiting w = std::move(q.waiting.front());
        q.waiting.pop_front();
        // The loop goes on after a refusal, so without a window manager the default opener leads
        // to a "no" for the whole queue within this one call.
        Answer(w.onChoice, false);
    }
}
