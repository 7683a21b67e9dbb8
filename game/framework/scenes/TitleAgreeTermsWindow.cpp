/*
 * Shows the terms and puts off the effect of either answer until the window has closed.
 * OnClick_Agree and OnClick_Disagree store a follow-up in newOnCloseAniEnd and then call
 * CloseWindow; OnCloseAniEnd runs it. The next window therefore opens after this one's closing
 * animation, not over it.
 */
#include "game/framework/scenes/TitleAgreeTermsWindow.h"

#include "engine/text/Localization.h"
#include "game/data/net/LocalData.h"
#include "game/framework/scenes/TitleUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/params/ToAgreeTermsPara.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"

LUMORA_REGISTER(TitleAgreeTermsWindow);

namespace {
std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// The page opens without closing the terms, so the player can still answer afterwards.
void OpenPage(const std::string& title, WebViewKind page) {
    if (TitleUIManager* ui = TitleUIManager::Instance())
        ui->Open<WebViewWindow>(std::make_shared<ToWebViewWindowPara>(title, GlobalSettings::GetStaticPageURL(page)));
}
}  // namespace

TitleAgreeTermsWindow::TitleAgreeTermsWindow()
    : TITLE_PRIVACY(L("プライバシーポリシー")),
      TITLE_DISAGREE(L("タイトルに戻る")),
      TEXT_DISAGREE(L("利用規約に同意されてい ないため ご利用いただ けません")) {}

void TitleAgreeTermsWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // A null or different parameter leaves m_OnClickAgree as it was; with none set, agreeing still
    // stores the flag but opens nothing further.
    if (auto para = std::dynamic_pointer_cast<ToAgreeTermsPara>(p)) m_OnClickAgree = para->OnClickAgree;
}

void TitleAgreeTermsWindow::OnClick_Terms() { OpenPage(L("利用規約"), WebViewKind::Kiyaku); }

void TitleAgreeTermsWindow::OnClick_Privacy() { OpenPage(TITLE_PRIVACY, WebViewKind::Privacy); }

void TitleAgreeTermsWindow::OnClick_Agree() {
    // The follow-up owns a copy of the callback and does not reach back into the window. The flag
    // is written first, so it is already set when onAgree runs.
    newOnCloseAniEnd = [onAgree = m_OnClickAgree] {
        LocalData::SetIsAgreeTerms(true);
        if (onAgree) onAgree();
    };
    CloseWindow();
}

void TitleAgreeTermsWindow::OnClick_Disagree() {
    // The follow-up must be stored before CloseWindow, as in OnClick_Agree, or the closing end
    // would find nothing to run.
    newOnCloseAniEnd = [title = TITLE_DISAGREE, text = TEXT_DISAGREE] {
        if (TitleUIManager* ui = TitleUIManager::Instance())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel{}));
    };
    CloseWindow();
}

// The back key counts as a refusal, so the window cannot be left without an answer.
void TitleAgreeTermsWindow::OnClickBackButton() { OnClick_Disagree(); }

void TitleAgreeTermsWindow::OnCloseAniEnd() {
    RunFollowUp(newOnCloseAniEnd);
    WindowBase::OnCloseAniEnd();
}
