/*
 * Sells a treat or a lock for one cat and answers questions about the player's currencies from the
 * stored UserInfo. A purchase passes through SendTakeCat, which chooses between the server request
 * and TakeCatToPuzzleLocally; both report to the same callback, which opens a notice and closes
 * the window. Offline, the choice is written into the character list at purchase, and
 * TakeCatIntoPuzzleLocally reads it back when a puzzle starts, charging for a lock or clearing the
 * mark. Both local functions store changed copies and leave the old records as they were.
 */
#include "game/meta/MapTakeCatWindow.h"

#include "game/meta/MapTakeCatWindowParam.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/meta/CatListItem.h"
#include "game/data/net/RequestPrompts.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/Config.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextWindow.h"
#include "game/island/CharacterList.h"

#include <algorithm>
#include <string>

LUMORA_REGISTER(MapTakeCatWindow);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// Null without a stored record, which the currency tests turn into false and GetPay into 0.
std::shared_ptr<UserInfo> User() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsDataExist<UserInfo>()) return nullptr;
    return dm->GetData<UserInfo>();
}

}  // namespace

const std::string& MapTakeCatWindow::TITLE() {
    // Translated once and kept, so a language change after the first call does not reach it.
    static const std::string title = L("おやつをあげる");
    return title;
}

// coin is the total of both kinds: Pay takes the whole price off it, besides splitting that price
// between free_coin and paid_coin.
bool MapTakeCatWindow::IsHaveCoin(int amount) {
    auto u = User();
    return u && u->coin >= amount;
}

bool MapTakeCatWindow::IsHaveFreeCoin(int amount) {
    auto u = User();
    return u && u->free_coin >= amount;
}

bool MapTakeCatWindow::IsHavePaidCoin(int amount) {
    auto u = User();
    return u && u->paid_coin >= amount;
}

bool MapTakeCatWindow::IsHavePt(int amount) {
    auto u = User();
    return u && u->medal >= amount;
}

bool MapTakeCatWindow::IsHavePay(PaymentType type, int amount) {
    switch (type) {
        case PaymentType::paid_coin: return IsHavePaidCoin(amount);
        case PaymentType::free_coin: return IsHaveFreeCoin(amount);
        case PaymentType::paid_free_coin: return IsHaveCoin(amount);
        case PaymentType::exchange_pt: return IsHavePt(amount);
    }
    // A type without a case above counts as not payable.
    return false;
}

// Pairs each type with the same field as IsHavePay; a new type needs its case in both, or the
// amount shown and the test disagree.
int MapTakeCatWindow::GetPay(PaymentType type) {
    auto u = User();
    if (!u) return 0;
    switch (type) {
        case PaymentType::paid_coin: return u->paid_coin;
        case PaymentType::free_coin: return u->free_coin;
        case PaymentType::paid_free_coin: return u->coin;
        case PaymentType::exchange_pt: return u->medal;
    }
    return 0;
}

int MapTakeCatWindow::LockCost() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->Config() ? dm->Config()->PUZZLE_LOCK_CHARACTER_COST : 0;
}

void MapTakeCatWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    if (auto para = ParameterAs<MapTakeCatWindowParam>()) chara = para->chara;
    if (uiTitle) uiTitle->text = TITLE();
    const int cost = LockCost();
    if (uiCoin) uiCoin->text = std::to_string(cost);
    // Both buttons depend on the total coins and are set only at opening; SendTakeCat tests the
    // balance again at the click.
    const bool canPay = IsHaveCoin(cost);
    if (buttonCoin) buttonCoin->interactable = canPay;
    if (buttonLock) buttonLock->interactable = canPay;
    if (chara) CatListItem::LoadCatIcon(uiCatIcon.get(), chara->id);
}

namespace {

bool IsLocal() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUseLocalData();
}

// Takes the price off as the server does: free coins first, then paid ones.
void Pay(UserInfo& user, int amount) {
    // With 30 free and 100 paid coins, a price of 50 takes 30 free and 20 paid, and coin goes from
    // 130 to 80. The amount must not be negative, since std::clamp needs its lower bound not above
    // its upper one.
    const int free = std::clamp(user.free_coin, 0, amount);
    user.free_coin -= free;
    user.paid_coin -= std::clamp(user.paid_coin, 0, amount - free);
    user.coin -= amount;
}

}  // namespace

// All checks come before the first write, so a refusal or an error leaves both the cats and the
// user unchanged.
void MapTakeCatWindow::TakeCatToPuzzleLocally(int chara_id, LumoraProject::CatSnackStatus status,
                                              const CallbackReceiveOneData<bool>& callback) {
    using LumoraProject::CatSnackStatus;
    // Holding the callback by reference is enough because answer is only called before this
    // function returns.
    auto answer = [&callback](bool accepted, bool isError) {
        if (callback) callback(accepted, isError);
    };
    DataManager* dm = DataManager::Instance();
    auto stored = dm && dm->IsListExist<CharacterList>() ? dm->GetDataList<CharacterList>() : nullptr;
    auto user = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    auto owned = stored ? std::find_if(stored->begin(), stored->end(),
                                       [chara_id](const auto& c) { return c && c->master_id == chara_id; })
                        : DataManager::List<CharacterList>::iterator{};
    // A lock is not charged here, so it can be set without a user record.
    const bool pays = status == CatSnackStatus::ONLY_ONCE;
    if (!stored || owned == stored->end() || (pays && !user)) {
        // Nothing was kept, so nothing may look kept: the player hears of it as of a
        // failed request, and the window that asked stays as it was.
        engine::Log::Error("take cat: the local data cannot keep cat " + std::to_string(chara_id) + " (status " +
                           std::to_string(static_cast<int>(status)) + ")");
        RequestPrompt prompt;
        prompt.title = L("エラー");
        prompt.text = L("データを保存できませんでした");
        RequestPrompts::Show(std::move(prompt), [](bool) {});
        return answer(false, true);
    }
    // NONE skips this test, so a treat or lock can be ended while the cat is away.
    if (status != CatSnackStatus::NONE && (*owned)->CatStatus() != ::CatStatus::Near) {
        engine::Log::Info("take cat: cat " + std::to_string(chara_id) + " is not at home");
        return answer(false, false);
    }
    // user is not null here: a treat without a user record has already returned above.
    if (pays && user->coin < LockCost()) {
        engine::Log::Info("take cat: too few coins for the treat");
        return answer(false, false);
    }
    // Copies: whoever holds the old records keeps what they said.
    DataManager::List<CharacterList> cats;
    // Choosing a cat first resets every other one. If cat 1 is IN_ROCK and cat 2 gets ONLY_ONCE,
    // cat 1 ends at NONE with is_set false and cat 2 has is_set true. Ending with NONE touches
    // only the named cat's status. Null entries stay in their places.
    for (const auto& c : *stored) {
        auto copy = c ? std::make_shared<CharacterList>(*c) : nullptr;
        if (copy && status != CatSnackStatus::NONE) copy->status_puzzle_chara = static_cast<int>(CatSnackStatus::NONE);
        if (copy && copy->master_id == chara_id) copy->status_puzzle_chara = static_cast<int>(status);
        if (copy)
            copy->is_set = copy->TakeStatus() == CatSnackStatus::ONLY_ONCE || copy->TakeStatus() == CatSnackStatus::IN_ROCK;
        cats.push_back(copy);
    }
    // Stored in the order of the request's answers: the cats, then the user.
    dm->UpdateDataList<CharacterList>(ApiDefine::character_list, cats);
    if (pays) {
        auto paid = std::make_shared<UserInfo>(*user);
        Pay(*paid, LockCost());
        dm->UpdateData<UserInfo>(ApiDefine::user_info, paid);
    }
    engine::Log::Info("take cat: cat " + std::to_string(chara_id) + " status " + std::to_string(static_cast<int>(status)) +
                      " (local)");
    // Answered after both records are stored, so whatever the callback opens already finds the new
    // balance.
    answer(true, false);
}

std::shared_ptr<CharacterList> MapTakeCatWindow::TakeCatIntoPuzzleLocally() {
    using LumoraProject::CatSnackStatus;
    DataManager* dm = DataManager::Instance();
    auto stored = dm && dm->IsListExist<CharacterList>() ? dm->GetDataList<CharacterList>() : nullptr;
    if (!stored) return nullptr;
    // Finds the cat by is_set, which TakeCatToPuzzleLocally derives from the status; the two must
    // change together.
    auto it = std::find_if(stored->begin(), stored->end(), [](const auto& c) { return c && c->is_set; });
    if (it == stored->end()) return nullptr;
    // The record as it was before the play is what the caller gets, even when the stored list
    // receives a cleared copy below.
    std::shared_ptr<CharacterList> taken = *it;
    const int cost = LockCost();
    // At a cost of 50, a player with 120 coins pays down to 70 and the lock stays. With 40 coins
    // this branch is passed over and the lock is cleared below like a treat, at no charge.
    if (taken->TakeStatus() == CatSnackStatus::IN_ROCK && IsHaveCoin(cost)) {
        // User() can be dereferenced because IsHaveCoin is true only with a stored user.
        auto paid = std::make_shared<UserInfo>(*User());
        Pay(*paid, cost);
        dm->UpdateData<UserInfo>(ApiDefine::user_info, paid);
        return taken;
    }
    // A treat lasts one play; so does a lock nobody can pay for any more.
    auto after = std::make_shared<CharacterList>(*taken);
    after->status_puzzle_chara = static_cast<int>(CatSnackStatus::NONE);
    after->is_set = false;
    // Copies the pointers, not the cats; only the taken cat's slot is then replaced, at the same
    // index as in the stored list.
    DataManager::List<CharacterList> cats(stored->begin(), stored->end());
    cats[static_cast<size_t>(it - stored->begin())] = after;
    // Without the update event: the stage window that starts the play still shows the cat
    // as it closes, and the island reads the list again when it is built after the play.
    dm->SetDataList<CharacterList>(cats);
    return taken;
}

void MapTakeCatWindow::SendTakeCat(LumoraProject::CatSnackStatus status, void (*onAccepted)(MapTakeCatWindow&)) {
    // The balance is needed for a lock too, although offline its first payment only comes at the
    // puzzle's start.
    if (!IsHaveCoin(LockCost()) || !chara || requesting_) return;
    // Set before sending, because the local route answers before it returns; set afterwards, the
    // flag would stay true and block later clicks.
    requesting_ = true;
    engine::Ref<MapTakeCatWindow> self(this);
    auto onAnswer = [self, onAccepted](bool accepted, bool isError) {
        MapTakeCatWindow* w = self.get();
        // The server's answer may come after the window has gone.
        if (!w) return;
        w->requesting_ = false;
        // A refusal or an error leaves the window open with the flag released, so the player can
        // try again.
        if (!accepted || isError) return;
        // Runs before the close because the notice still takes its manager, and for a lock the
        // cat's picture, from this window.
        onAccepted(*w);
        w->CloseWindow();
    };
    if (IsLocal()) TakeCatToPuzzleLocally(chara->id, status, onAnswer);
    else Connections().RequestTakeCatToPuzzle(chara->id, onAnswer, status);
}

void MapTakeCatWindow::OnClickBuy() {
    SendTakeCat(LumoraProject::CatSnackStatus::ONLY_ONCE, [](MapTakeCatWindow& w) {
        if (BaseUIManager* ui = w.Manager())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                TITLE(), L("おやつをあげました 次にパズルを遊ぶ時に ついてくるよ"), TextWindowType::ButtonOK, NoParameterDel()));
    });
}

// A lock costs coins at puzzle after puzzle, so it is confirmed first; only the notice's callback
// leads on to OnLockBuy. A cost of 50 is written into the text in place of {0}.
void MapTakeCatWindow::OpenLockBuyConfirm() {
    BaseUIManager* ui = Manager();
    if (!ui) return;
    engine::Ref<MapTakeCatWindow> self(this);
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        L("ロック確認"),
        engine::text::Format(L("ロック すると 解除するまで同じ猫を パズルに連れていきます {0}コインを自動的に使用します"),
                             LockCost()),
        TextWindowType::ButtonOK, NoParameterDel([self] {
            if (MapTakeCatWindow* w = self.get()) w->OnLockBuy();
        })));
}

// The lambda captures nothing, as SendTakeCat takes a plain function pointer; it reaches the
// window through its argument.
void MapTakeCatWindow::OnLockBuy() {
    SendTakeCat(LumoraProject::CatSnackStatus::IN_ROCK, [](MapTakeCatWindow& w) {
        if (BaseUIManager* ui = w.Manager())
            ui->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>(
                L("ロック完了"), L("ロックしました"), w.uiCatIcon ? w.uiCatIcon->sprite : nullptr,
                TextWindowType::ButtonOK, NoParameterDel()));
    });
}

void MapTakeCatWindow::OnClickAdvice() {
    if (BaseUIManager* ui = Manager()) ui->ShowTutorialWindow(static_cast<int>(KindTutorial::HowPlayTake), nullptr, nullptr);
}

void MapTakeCatWindow::OnClick_Close() { CloseWindow(); }

