/*
 * Draws two independent on/off switches from flags kept in LocalData and lets a tap flip either
 * one. The stored flags are the only state: ShowState reads them back on opening and after each
 * flip, so text and picture follow what was stored.
 */
#include "game/meta/AniOffWindow.h"

#include "engine/text/Localization.h"
#include "game/data/net/LocalData.h"
#include "game/data/requests/Connections.h"
#include "game/meta/AniOffWindowParamater.h"

LUMORA_REGISTER(AniOffWindow);

void AniOffWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // Opened without this parameter type, the window keeps the value the field already had.
    if (auto para = ParameterAs<AniOffWindowParamater>()) isLocalConnection = para->isLocalConnection;
    ShowState();
}

void AniOffWindow::ShowState() {
    using engine::text::Localization;
    // A true flag means animation is off, so it selects the OFF text and the off sprite.
    const bool story = LocalData::IsAniOffMode();
    const bool puzzle = LocalData::IsAniOffMode_Puzzle();
    if (btnADVTxt) btnADVTxt->text = Localization::Get(story ? "会話劇 OFF" : "会話劇 ON");
    if (btnADV) btnADV->sprite = story ? off : on;
    if (btnPuzzleTxt) btnPuzzleTxt->text = Localization::Get(puzzle ? "パズル OFF" : "パズル ON");
    if (btnPuzzle) btnPuzzle->sprite = puzzle ? off : on;
}

void AniOffWindow::OnClick_ADV() {
    // The flag is stored before Report, because SendAnimeOffData gets no values passed to it.
    LocalData::SetIsAniOffMode(!LocalData::IsAniOffMode());
    ShowState();
    Report();
}

void AniOffWindow::OnClick_Puzzle() {
    LocalData::SetIsAniOffMode_Puzzle(!LocalData::IsAniOffMode_Puzzle());
    ShowState();
    Report();
}

void AniOffWindow::Report() {
    if (isLocalConnection) return;
    Connections().SendAnimeOffData();
}
