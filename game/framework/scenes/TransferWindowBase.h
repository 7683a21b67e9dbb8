#pragma once
// What the title's account-transfer windows share. A button that leads to another window
// stores the follow-up and closes this one; the follow-up runs when the close animation has
// ended; "close" forgets it. Each window keeps its follow-up under its own name and hands
// it out through FollowUp(). While a request of the window is under way, its buttons wait.
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowBase.h"

#include <string>

class TransferWindowBase : public WindowBase {
public:
    void OnClick_Close();
    void OnCloseAniEnd() override;

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &TransferWindowBase::OnClick_Close);
    }

protected:
    virtual NoParameterDel& FollowUp() = 0;
    // What is typed in a field ("" without one).
    static std::string Typed(const engine::Ref<engine::InputField>& field);
    // Puts a caution on its label; true when there is one. Cautions are logged: they are
    // fixed texts, never what was typed.
    bool ShowCaution(engine::Text* label, const std::string& caution) const;

    bool isSending_ = false;
};
