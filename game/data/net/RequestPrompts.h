#pragma once
// The dialogs of the server layer (retry questions, failure notices) behind one small
// door, so the request code neither depends on how the window framework opens a
// TextWindow nor hangs when it cannot.
//
// Prompts wait their turn: one is on screen at a time, the next opens once it has
// closed. A prompt refused because some other dialog is on screen waits too; a prompt
// that cannot be shown at all (no window manager, no dialog template) is answered at
// once with "no", so the request it belongs to always comes to an end. A dialog that
// disappears without answering (its scene unloaded) counts as "no" as well.
#include "game/framework/boot/Delegates.h"

#include <functional>
#include <string>

struct RequestPrompt {
    std::string title;
    std::string text;
    bool yesNo = false;  // false: one OK button
};

class RequestPrompts {
public:
    enum class OpenResult { Opened, Busy, Unavailable };
    struct Opened {
        OpenResult result = OpenResult::Unavailable;
        // While the dialog is open: false once it is gone without having answered.
        // Empty means it answers for itself.
        std::function<bool()> alive;
    };
    // Shows the dialog; onClosed(choice) runs once after it closed (true for OK or yes).
    using Opener = std::function<Opened(const RequestPrompt&, BoolParameterDel onClosed)>;

    // Replaces the opener (tests); an empty one restores the default, which opens a
    // TextWindow through the current window manager.
    static void SetOpener(Opener opener);
    // Queues a prompt; onChoice runs exactly once with the player's choice.
    static void Show(RequestPrompt prompt, BoolParameterDel onChoice);
    // Prompts waiting or on screen.
    static int PendingCount();
    static bool IsShowing();

    // Frame step: opens the next waiting prompt when its turn has come.
    static void Pump();
};
