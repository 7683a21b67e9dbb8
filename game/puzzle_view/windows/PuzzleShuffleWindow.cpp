/*
 * Sells one shuffle by comparing the coins with the price, then taking the coins locally, asking
 * the server, or closing towards a dialog about missing coins. Both purchase paths meet in
 * OnBought, which sets isBuy. OnCloseAniEnd reads that flag to choose between resuming the play
 * and running the shuffle callback. User data events refresh the price between opening and
 * closing.
 */
#include "game/puzzle_view/windows/PuzzleShuffleWindow.h"

#include "engine/core/Log.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/Puzzle_Shuffle.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataUpdateEventArgs.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"
#include "game/puzzle_view/windows/PuzzleWindowSupport.h"
#include "game/puzzle_view/windows/ShuffleWindowParameter.h"

LUMORA_REGISTER(PuzzleShuffleWindow);

using namespace puzzle_windows;

void PuzzleShuffleWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    para = std::dynamic_pointer_cast<ShuffleWindowParameter>(p);
    WindowBase::OnOpenBeforeAni(p);
    SendPause(true);
    UpdatePrice();
    // Removing before adding keeps a second opening from stacking another registration of the same
    // handler.
    Listen(false);
    Listen(true);
}

void PuzzleShuffleWindow::Listen(bool on) {
    if (on) EventManager::Instance()->AddListener(this, &PuzzleShuffleWindow::OnDataUpdate);
    else EventManager::Instance()->RemoveListener(this, &PuzzleShuffleWindow::OnDataUpdate);
}

int PuzzleShuffleWindow::Price() const { return para && para->shuffleObj ? para->shuffleObj->obj.obj_value : 0; }

void PuzzleShuffleWindow::UpdatePrice() {
    const int coins = PaymentExchangeBuyText::GetPay(PaymentType::paid_free_coin);
    const int price = Price();
    // Exactly enough is enough: 100 coins pay a price of 100, and without an offer the price is 0.
    isHavePay = coins >= price;
    if (paymentText) paymentText->SetPay(PaymentType::paid_free_coin, coins, price);
}

void PuzzleShuffleWindow::OnDataUpdate(const DataUpdateEventArgs& e) {
    if (e.Api == ApiDefine::user_info) UpdatePrice();
}

void PuzzleShuffleWindow::OnBuyShuffle() {
    // requesting_ stays true until the server answers, so repeated taps cannot send a second
    // purchase.
    if (requesting_ || isInAni() || IsInCloseAni()) return;
    if (!para || !para->shuffleObj) {
        CloseWindow();
        return;
    }
    // Computed afresh, so the decision rests on the coins held now and not on those at opening.
    UpdatePrice();
    if (!isHavePay) {
        // The dialog is stored to open after this window has closed. The manager is looked up
        // again inside each callback because both run later, when the one seen now may be gone.
        afterClose_ = [] {
            PuzzleUIManager* ui = PuzzleUIManager::Instance();
            if (!ui) return;
            auto dialog = std::make_shared<ToTextWindowPara>(L("シャッフル"), L("コインが足りません"), TextWindowType::ButtonOK, [] {
                if (PuzzleUIManager* u = PuzzleUIManager::Instance()) u->OpenPurchaseWindow(ObjKind::KIND_CREDIT);
            });
            ui->Open<TextWindow>(dialog);
        };
        CloseWindow();
        return;
    }
    DataManager* dm = DM();
    if (dm && dm->IsUseLocalData()) {
        // No server: the coins are taken here and the offer stays as it is.
        if (auto user = dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr) {
            // Storing the changed record under user_info uses the same key that OnDataUpdate
            // listens for.
            user->coin -= Price();
            dm->UpdateData<UserInfo>(ApiDefine::user_info, user);
        }
        OnBought();
        CloseWindow();
        return;
    }
    requesting_ = true;
    // The answer can arrive after the window is destroyed, so the callback holds a Ref and tests
    // it instead of using this.
    engine::Ref<PuzzleShuffleWindow> self(this);
    const StageList stage = para->stage ? *para->stage : StageList();
    Connections().PuzzleShuffle(stage, para->shuffleObj->shuffle_count,
                                [self](std::shared_ptr<Puzzle_Shuffle> answer, bool isError) {
                                    PuzzleShuffleWindow* w = self.get();
                                    if (!w) return;
                                    // Cleared on success and failure alike, before the window
                                    // closes.
                                    w->requesting_ = false;
                                    if (!isError && answer) {
                                        if (auto m = MtP()) m->OnPuzzleShuffleBuy(*answer);
                                        w->OnBought();
                                    }
                                    // A failed request closes the window too. isBuy is then not
                                    // set by this request, so the closing handler can resume the
                                    // play without a shuffle.
                                    w->CloseWindow();
                                });
}

void PuzzleShuffleWindow::OnBought() {
    isBuy = true;
    Analytics("inGame_use_shuffle");
}

void PuzzleShuffleWindow::OnCloseAniEnd() {
    const bool closing = IsOpen() && IsInCloseAni();
    WindowBase::OnCloseAniEnd();
    if (!closing) return;
    Listen(false);
    if (!isBuy) {
        SendPause(false);
    } else if (para && para->del) {
        // The board's shuffle keeps the play paused while it runs and resumes it after.
        NoParameterDel shuffle = para->del;
        shuffle();
    }
    RunFollowUp(afterClose_);
}

void PuzzleShuffleWindow::OnDestroy() {
    // Covers a window destroyed before its closing animation ended, where OnCloseAniEnd did not
    // remove the listener.
    Listen(false);
    WindowBase::OnDestroy();
}
