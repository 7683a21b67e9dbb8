/*
 * Closes a window with or without a follow-up and shows input cautions on its labels.
 */
#include "game/framework/scenes/TransferWindowBase.h"

#include "engine/core/Log.h"

void TransferWindowBase::OnClick_Close() {
    // Cleared before closing starts, or OnCloseAniEnd could still run it.
    FollowUp() = nullptr;
    CloseWindow();
}

void TransferWindowBase::OnCloseAniEnd() { EndCloseThenRun(FollowUp()); }

std::string TransferWindowBase::Typed(const engine::Ref<engine::InputField>& field) {
    return field ? field->text() : std::string();
}

bool TransferWindowBase::ShowCaution(engine::Text* label, const std::string& caution) const {
    // An empty caution wipes the old text.
    if (label) label->text = caution;
    if (caution.empty()) return false;
    engine::Log::Info(WindowName() + ": " + caution);
    return true;
}
