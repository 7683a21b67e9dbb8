/*
 * Runs the social login's asynchronous flows: a request goes to the SDK or the server, and a
 * lambda holding a shared_ptr to this object carries on with the answer. The start goes from Init,
 * by way of InitCallback when the SDK has to be started, to AfterInit, and ends in one of the two
 * init callbacks. Linking and take-over both leave FacebookConnect with a token, pass
 * TokenGoesToServer and log the SDK out when the server refuses. Connect and invite share
 * m_CallbackOnConect, so the later call replaces the callback of the earlier one.
 */
#include "game/services/SNSConnect.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/text/DateFormat.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/scenes/TitleTransferMailInputWindow.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "platform/sns/SocialSdk.h"

namespace {

using engine::text::Localization;
using platform::SocialSdk;

// With no DataManager yet this is false, so the flows go on to the server.
bool IsUseLocalData() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUseLocalData();
}

std::vector<std::string> ReadPermissions() {
    return {SNSConnect::PERMISSION_PUBLIC_PROFILE, SNSConnect::PERMISSION_EMAIL, SNSConnect::PERMISSION_USER_FRIENDS};
}

}  // namespace

// The flows call shared_from_this, which throws std::bad_weak_ptr on an object that no shared_ptr
// owns.
std::shared_ptr<SNSConnect> SNSConnect::Create() { return std::make_shared<SNSConnect>(); }

// The texts are looked up once into const members, so an existing object keeps the language it was
// made in.
SNSConnect::SNSConnect()
    : TITLE_FAILED(Localization::Get("連携失敗")),
      TEXT_FAILED(Localization::Get("連携に失敗しました")),
      TITLE_SUCCESS_REGISTER(Localization::Get("連携成功")),
      TEXT_SUCCESS_REGISTER(Localization::Get("{0}と連携しました")),
      TITLE_SUCCESS_REMOVE(Localization::Get("連携解除")),
      TEXT_SUCCESS_REMOVE(Localization::Get("{0}との連携を解除しました")),
      TEXT_INVITE_FACEBOOK(Localization::Get("Please install this app!")) {}

bool SNSConnect::IsFacebookConnect() const { return SocialSdk::IsLoggedIn(); }

std::string SNSConnect::FormatExpire(const engine::text::DateTime& expire) {
    return engine::text::FormatDateTime(expire, EXPIRE_FORMAT);
}

void SNSConnect::OnHideUnity(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f); }

void SNSConnect::Init(NoParameterDel callback, NoParameterDel onNotReady) {
    m_CallbackOnInit = std::move(callback);
    m_CallbackOnInitFailed = std::move(onNotReady);
    if (!SocialSdk::IsInitialized()) {
        // Set before the SDK call: if the SDK answers inside Init, InitCallback must find the flag
        // set and clear it, or it would stay true and OnNoAccount would wait for ever.
        starting_ = true;
        auto self = shared_from_this();
        SocialSdk::Init([self] { self->InitCallback(); }, &SNSConnect::OnHideUnity);
        return;
    }
    // An SDK that is already running gives no start answer, so the closing steps of InitCallback
    // are taken here.
    SocialSdk::ActivateApp();
    AfterInit();
}

void SNSConnect::InitCallback() {
    // Cleared first, because OnNoAccount below would otherwise only put the log out off again.
    starting_ = false;
    // Comes before AfterInit, which then finds no login, skips the token refresh and runs
    // m_CallbackOnInit.
    if (logoutWhenStarted_) {
        logoutWhenStarted_ = false;
        OnNoAccount();
    }
    if (!SocialSdk::IsInitialized()) {
        engine::Log::Error("SNSConnect: Failed to Initialize the Facebook SDK");
        InitFailed();
        return;
    }
    SocialSdk::ActivateApp();
    AfterInit();
}

// No login, a refresh without a token and local data all end in m_CallbackOnInit; only a refusal
// or error from the server leads to InitFailed.
void SNSConnect::AfterInit() {
    if (!SocialSdk::IsLoggedIn()) {
        // Calls a copy, so the function stays alive while it runs even if it calls Init again and
        // overwrites the member. An empty callback is skipped.
        if (NoParameterDel cb = m_CallbackOnInit) cb();
        return;
    }
    auto self = shared_from_this();
    SocialSdk::RefreshCurrentAccessToken([self](const platform::SocialRefreshResult& r) {
        if (!r.AccessToken) {
            if (NoParameterDel cb = self->m_CallbackOnInit) cb();
            return;
        }
        // Nothing to register without a server; the start is done all the same.
        if (IsUseLocalData()) {
            if (NoParameterDel cb = self->m_CallbackOnInit) cb();
            return;
        }
        const platform::SocialAccessToken& t = *r.AccessToken;
        Connections().RequestSNSRegister(t.TokenString, FormatExpire(t.ExpirationTime), t.UserId,
                                         [self](bool ok, bool isError) {
                                             if (ok && !isError) {
                                                 if (NoParameterDel cb = self->m_CallbackOnInit) cb();
                                             } else {
                                                 self->InitFailed();
                                             }
                                         });
    });
}

void SNSConnect::InitFailed() {
    if (NoParameterDel cb = m_CallbackOnInitFailed) cb();
}

void SNSConnect::OnNoAccount() {
    // The SDK tells of its login only once it has started.
    if (starting_) {
        logoutWhenStarted_ = true;
        return;
    }
    if (SocialSdk::IsLoggedIn()) SocialSdk::LogOut();
}

// Sends nothing to the server, so a link recorded there stays; FacebookRemove is the way to
// unlink.
void SNSConnect::OnlyLogout(TypeTransferWay way) {
    if (way == TypeTransferWay::Facebook) SocialSdk::LogOut();
}

void SNSConnect::TwitterConnect(TypeTransfer, NoParameterDel) {}

void SNSConnect::FacebookConnect(TypeTransfer type, NoParameterDel callback) {
    m_CallbackOnConect = std::move(callback);
    // Checked before any login, so an unsuitable type opens no login dialog; the callback is then
    // not run.
    if (type != TypeTransfer::Transfer && type != TypeTransfer::Succeed) {
        engine::Log::Error("SNSConnect: Other Type!");
        return;
    }
    auto self = shared_from_this();
    // The token pointer is borrowed: it points into a local optional or into the SDK's result. The
    // two handlers must read it before they return and must not capture it.
    auto handle = [self, type](const platform::SocialAccessToken* token) {
        if (type == TypeTransfer::Transfer) self->LoginCallbackTransfer(token);
        else self->LoginCallbackSucceed(token);
    };
    if (SocialSdk::IsLoggedIn()) {
        auto token = SocialSdk::CurrentAccessToken();
        handle(token ? &*token : nullptr);
        return;
    }
    SocialSdk::LogInWithReadPermissions(ReadPermissions(), [handle](const platform::SocialLoginResult& r) {
        // A cancelled login, an error and a missing token all become nullptr, which
        // TokenGoesToServer answers with the failure notice.
        handle(r.Cancelled || !r.Error.empty() || !r.AccessToken ? nullptr : &*r.AccessToken);
    });
}

// The token is tested first, so a failed login is reported with local data too. Local data with a
// token ends silently. Either way the caller returns without running m_CallbackOnConect.
bool SNSConnect::TokenGoesToServer(const platform::SocialAccessToken* token) {
    if (!token) {
        ShowText(TITLE_FAILED, TEXT_FAILED);
        return false;
    }
    return !IsUseLocalData();
}

void SNSConnect::LoginCallbackTransfer(const platform::SocialAccessToken* token) {
    if (!TokenGoesToServer(token)) return;
    auto self = shared_from_this();
    Connections().RequestSNSRegister(token->TokenString, FormatExpire(token->ExpirationTime), token->UserId,
                                     [self](bool ok, bool isError) {
                                         if (isError || !ok) {
                                             // The game and the network must agree that nothing is linked.
                                             SocialSdk::LogOut();
                                             return;
                                         }
                                         self->ShowText(self->TITLE_SUCCESS_REGISTER,
                                                        engine::text::Format(self->TEXT_SUCCESS_REGISTER,
                                                                             TypeTransferWayName(TypeTransferWay::Facebook)));
                                         if (NoParameterDel cb = self->m_CallbackOnConect) cb();
                                     });
}

void SNSConnect::LoginCallbackSucceed(const platform::SocialAccessToken* token) {
    if (!TokenGoesToServer(token)) return;
    auto self = shared_from_this();
    Connections().RequestTransferDo(token->TokenString, FormatExpire(token->ExpirationTime), token->UserId,
                                    [self](std::shared_ptr<TransferData> data, bool isError) {
                                        // A null answer counts as a refusal even without isError,
                                        // since *data is read below.
                                        if (isError || !data) {
                                            SocialSdk::LogOut();
                                            return;
                                        }
                                        self->SucceedTransfer(*data, TypeTransferWay::Facebook);
                                        if (NoParameterDel cb = self->m_CallbackOnConect) cb();
                                    });
}

// Picks the way that the caution text names beside the one used: Facebook gives the arguments
// Facebook, Twitter, mail. Mail has no counterpart here, so it is logged and no dialog opens.
void SNSConnect::SucceedTransfer(const TransferData& data, TypeTransferWay way) {
    TypeTransferWay other;
    switch (way) {
        case TypeTransferWay::Facebook: other = TypeTransferWay::Twitter; break;
        case TypeTransferWay::Twitter: other = TypeTransferWay::Facebook; break;
        default: engine::Log::Error("SNSConnect: Can't use mail!"); return;
    }
    // Keep this ahead of the reads of TEXT_IN_CAUTION and TEXT_MAIL below.
    TitleTransferMailInputWindow::InitStaticTexts();
    TitleTransferMailInputWindow::SucceedUserData(data);
    TitleTransferMailInputWindow::ShowSucceedDialogs(
        engine::text::Format(TitleTransferMailInputWindow::TEXT_IN_CAUTION, TypeTransferWayName(way),
                             TypeTransferWayName(other), TitleTransferMailInputWindow::TEXT_MAIL));
}

// The callback is captured instead of stored, so a connect started meanwhile cannot replace it.
// The SDK is logged out only after the server agrees; on a refusal login and link both stay.
void SNSConnect::FacebookRemove(NoParameterDel callback) {
    if (IsUseLocalData()) return;
    auto self = shared_from_this();
    Connections().RequestSNSRemove(TypeTransferWay::Facebook, [self, callback](bool ok, bool isError) {
        if (isError || !ok) return;
        SocialSdk::LogOut();
        self->ShowText(self->TITLE_SUCCESS_REMOVE,
                       engine::text::Format(self->TEXT_SUCCESS_REMOVE, TypeTransferWayName(TypeTransferWay::Facebook)));
        if (callback) callback();
    });
}

void SNSConnect::FacebookInviteFriend(NoParameterDel callback) {
    if (!SocialSdk::IsLoggedIn()) {
        engine::Log::Warning("SNSConnect: No Connect Facebook!");
        return;
    }
    // Stored only after the login check, so a rejected invitation leaves a waiting connect its
    // callback.
    m_CallbackOnConect = std::move(callback);
    auto self = shared_from_this();
    SocialSdk::AppRequest(TEXT_INVITE_FACEBOOK, [self](const platform::SocialAppRequestResult& r) {
        if (!r.Error.empty()) {
            engine::Log::Error("SNSConnect: the invitation failed: " + r.Error);
            return;
        }
        if (r.Cancelled) return;
        // At least one recipient must be non-empty: {"", "42"} counts as an invitation, {""} and
        // an empty list do not.
        bool anyone = false;
        for (const auto& to : r.To) anyone = anyone || !to.empty();
        if (!anyone) return;
        if (NoParameterDel cb = self->m_CallbackOnConect) cb();
    });
}

// Without a window manager the notice is dropped with a log line and the calling flow carries on.
void SNSConnect::ShowText(const std::string& title, const std::string& text) {
    BaseUIManager* ui = BaseUIManager::Instance();
    if (!ui) {
        engine::Log::Warning("SNSConnect: no window manager for the notice '" + title + "'");
        return;
    }
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(title, text, TextWindowType::ButtonOK, NoParameterDel{}));
}
