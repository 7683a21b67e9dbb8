/*
 * Plays a social network's SDK from a script: a request reads its outcome at once and queues an
 * answer, which the pump runs a frame or more later. The login lives in memory and in the
 * credential store; it is loaded from there on first need, and later changes go to both. A user
 * counts as logged in only when the start has succeeded and a session exists. Login and app
 * requests hide the game when they begin and show it again just before their callback.
 */
#include "platform/sns/SocialSdk.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/Hash.h"
#include "platform/credentials/CredentialStore.h"
#include "platform/standin/StandInState.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>

namespace platform {
namespace {

using engine::text::DateTime;

constexpr const char* kSessionName = "sns.session";
constexpr int kTokenDays = 60;

struct Answer {
    int framesLeft;
    std::function<void()> run;
};

struct State {
    SocialSdk::Script script;
    bool configured = false;  // the settings were read for this run
    bool initialized = false;
    std::function<void(bool)> onHideUnity;
    // True once the store has been asked, even if it held nothing, so an absent login is not
    // looked up again at every query.
    bool sessionLoaded = false;
    std::optional<SocialAccessToken> session;
    std::deque<Answer> answers;
    int inits = 0, activations = 0, logins = 0;
    std::vector<std::string> lastPermissions;
    std::string lastMessage;
};

State& S() { return StandInState<State>(&SocialSdk::Pump, &SocialSdk::Reset); }

SocialSdk::Outcome ParseOutcome(const std::string& text, SocialSdk::Outcome def) {
    if (text == "succeed") return SocialSdk::Outcome::Succeed;
    if (text == "cancel") return SocialSdk::Outcome::Cancel;
    if (text == "fail") return SocialSdk::Outcome::Fail;
    if (text == "never") return SocialSdk::Outcome::Never;
    // An empty text falls back to the default quietly; only an unknown word is logged.
    if (!text.empty()) engine::Log::Warning("SocialSdk: unknown outcome '" + text + "' in the settings");
    return def;
}

// The settings' script, once per run, unless a test set one already.
State& Configured() {
    State& s = S();
    // A script set by a test raises this flag too, which keeps the settings from overwriting it.
    if (s.configured) return s;
    s.configured = true;
    // An untouched script, used only as the source of the default values.
    SocialSdk::Script d;
    s.script.init = ParseOutcome(engine::Settings::GetString("sns.init"), d.init);
    s.script.login = ParseOutcome(engine::Settings::GetString("sns.login"), d.login);
    s.script.refresh = ParseOutcome(engine::Settings::GetString("sns.refresh"), d.refresh);
    s.script.appRequest = ParseOutcome(engine::Settings::GetString("sns.appRequest"), d.appRequest);
    s.script.userId = engine::Settings::GetString("sns.userId", d.userId);
    s.script.accessToken = engine::Settings::GetString("sns.accessToken");
    s.script.delayFrames = engine::Settings::GetInt("sns.delayFrames", d.delayFrames);
    // A list in the settings replaces the default invitees as a whole, even when it is empty.
    // Entries that are not text are skipped.
    if (const auto* list = engine::Settings::Find("sns.invitees"); list && list->is_array()) {
        s.script.invitees.clear();
        for (const auto& v : *list)
            if (v.is_string()) s.script.invitees.push_back(v.get<std::string>());
    }
    return s;
}

void Later(std::function<void()> fn) {
    State& s = Configured();
    // A delay below 1 is raised to 1: 0 and 1 both mean the next pump, 3 means the third.
    s.answers.push_back({s.script.delayFrames < 1 ? 1 : s.script.delayFrames, std::move(fn)});
}

DateTime UtcNow() {
    using namespace std::chrono;
    // The system clock counts from 1970, so the epoch's own offset is added to reach the zero
    // point that DateTime counts from.
    return DateTime::FromMicroseconds(
        duration_cast<microseconds>(system_clock::now().time_since_epoch()).count() +
        DateTime::UnixEpoch().ToMicroseconds());
}

// The session of an earlier run, from the data folder.
std::optional<SocialAccessToken>& Session() {
    State& s = S();
    if (s.sessionLoaded) return s.session;
    // Set before the read, so a missing, unreadable or expired login is settled by one attempt.
    s.sessionLoaded = true;
    auto text = CredentialStore::Read(kSessionName);
    if (!text) return s.session;
    // With exceptions switched off, bad text gives a discarded value; that is not an object, so
    // the next test catches it.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (!j.is_object() || !j.contains("token") || !j.contains("user") || !j.contains("expire")) {
        engine::Log::Warning("SocialSdk: the kept login is not readable; logged out");
        return s.session;
    }
    SocialAccessToken t;
    t.TokenString = j["token"].get<std::string>();
    t.UserId = j["user"].get<std::string>();
    t.ExpirationTime = DateTime::FromMicroseconds(j["expire"].get<std::int64_t>());
    // Permissions are optional in the stored text; without them the list stays empty.
    for (const auto& p : j.value("permissions", nlohmann::json::array())) t.Permissions.push_back(p.get<std::string>());
    // An expiry equal to the present moment counts as expired. The stored text is left in place.
    if (t.ExpirationTime.ToMicroseconds() <= UtcNow().ToMicroseconds()) return s.session;  // expired
    s.session = std::move(t);
    return s.session;
}

void KeepSession(const std::optional<SocialAccessToken>& t) {
    // Marking the session as loaded stops a later query from replacing this one with the stored
    // text. Memory is set before the store, so the login holds for this run even if the write
    // fails.
    S().sessionLoaded = true;
    S().session = t;
    if (!t) {
        CredentialStore::Delete(kSessionName);
        return;
    }
    // The names must match those Session looks for. The expiry is kept as whole microseconds, so
    // it comes back exactly.
    nlohmann::json j = {{"token", t->TokenString},
                        {"user", t->UserId},
                        {"expire", t->ExpirationTime.ToMicroseconds()},
                        {"permissions", t->Permissions}};
    CredentialStore::Store(kSessionName, j.dump());
}

SocialAccessToken NewToken(const std::string& userId, const std::vector<std::string>& permissions) {
    const SocialSdk::Script& sc = Configured().script;
    SocialAccessToken t;
    t.UserId = userId;
    // Without a scripted token it is derived from the user id, so a refresh for the same user
    // gives the same text and moves only the expiry, to 60 days from now.
    t.TokenString = sc.accessToken.empty() ? SocialSdk::TokenFor(userId) : sc.accessToken;
    t.ExpirationTime = UtcNow().AddDays(kTokenDays);
    t.Permissions = permissions;
    return t;
}

void ShowGame(bool shown) {
    // Works on a copy of the callback, which stays alive even if it calls Init and so replaces the
    // stored one. True means that the game is visible.
    if (auto hide = S().onHideUnity) hide(shown);
}

}  // namespace

void SocialSdk::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideUnity) {
    State& s = Configured();
    ++s.inits;
    // Stored before the outcome is looked at, so it is in place even if the start gets no answer.
    s.onHideUnity = std::move(onHideUnity);
    const Outcome outcome = s.script.init;
    if (outcome == Outcome::Never) return;
    Later([outcome, done = std::move(onInitComplete)] {
        if (outcome == Outcome::Succeed) S().initialized = true;
        else engine::Log::Warning("SocialSdk: the start failed");
        // Called after a failed start too and without a result, so the caller has to ask
        // IsInitialized.
        if (done) done();
    });
}

bool SocialSdk::IsInitialized() { return S().initialized; }

void SocialSdk::ActivateApp() { ++S().activations; }

// The order matters: until the start has succeeded, the credential store is not read for this
// question.
bool SocialSdk::IsLoggedIn() { return S().initialized && Session().has_value(); }

std::optional<SocialAccessToken> SocialSdk::CurrentAccessToken() {
    if (!S().initialized) return std::nullopt;
    return Session();
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const SocialLoginResult&)> callback) {
    State& s = Configured();
    ++s.logins;
    s.lastPermissions = permissions;
    // Tested before the scripted outcome, so a login without a start gets its error even if the
    // script says never. The error takes the queue as well and does not arrive inside this call.
    if (!s.initialized) {
        Later([callback] {
            SocialLoginResult r;
            r.Error = "the SDK is not initialised";
            if (callback) callback(r);
        });
        return;
    }
    const Outcome outcome = s.script.login;
    // Leaves before the game is hidden, because no answer would come to show it again.
    if (outcome == Outcome::Never) return;
    ShowGame(false);  // the network's login screen covers the game
    Later([outcome, permissions, callback] {
        SocialLoginResult r;
        if (outcome == Outcome::Succeed) {
            // The user is read when the answer is due, so a script set in the meantime changes who
            // is logged in, though not the outcome.
            KeepSession(NewToken(Configured().script.userId, permissions));
            r.AccessToken = S().session;
        } else if (outcome == Outcome::Cancel) {
            r.Cancelled = true;
        } else {
            r.Error = "login failed";
        }
        ShowGame(true);
        if (callback) callback(r);
    });
}

void SocialSdk::RefreshCurrentAccessToken(std::function<void(const SocialRefreshResult&)> callback) {
    State& s = Configured();
    const Outcome outcome = s.script.refresh;
    if (outcome == Outcome::Never) return;
    Later([outcome, callback] {
        SocialRefreshResult r;
        // Looked up when the answer is due: a logout after the request ends in an error, whatever
        // outcome was scripted.
        auto& session = Session();
        if (!S().initialized || !session) {
            r.Error = "no login to refresh";
        } else if (outcome == Outcome::Succeed) {
            // The session here refers to the very state that is about to be overwritten; NewToken
            // has copied the user and the permissions by then.
            KeepSession(NewToken(session->UserId, session->Permissions));  // the same user
            r.AccessToken = S().session;
        } else {
            r.Error = "refresh failed";
        }
        if (callback) callback(r);
    });
}

// Clears both memory and store, and needs no start before it.
void SocialSdk::LogOut() { KeepSession(std::nullopt); }

void SocialSdk::AppRequest(const std::string& message, std::function<void(const SocialAppRequestResult&)> callback) {
    State& s = Configured();
    s.lastMessage = message;
    const Outcome outcome = s.script.appRequest;
    if (outcome == Outcome::Never) return;
    // Copied now, so the answer names the invitees as they were at the request. The login, in
    // contrast, is checked when the answer is due.
    auto invitees = s.script.invitees;
    ShowGame(false);
    Later([outcome, invitees, callback] {
        SocialAppRequestResult r;
        if (!IsLoggedIn()) r.Error = "not logged in";
        else if (outcome == Outcome::Succeed) r.To = invitees;
        else if (outcome == Outcome::Cancel) r.Cancelled = true;
        else r.Error = "app request failed";
        ShowGame(true);
        if (callback) callback(r);
    });
}

// The same user id gives the same token in every run: the prefix and the first 40 hex digits of
// the hash, 44 characters in all.
std::string SocialSdk::TokenFor(const std::string& userId) {
    const std::string seed = "lumora-sns-stand-in:" + userId;
    return "SNS-" + engine::crypto::Sha512Hex(engine::crypto::AsBytes(seed)).substr(0, 40);
}

void SocialSdk::SetScript(const Script& script) {
    State& s = S();
    s.configured = true;
    s.script = script;
}

SocialSdk::Script SocialSdk::CurrentScript() { return Configured().script; }

void SocialSdk::SetLoggedIn(const std::string& userId) {
    // Reads the settings first if that is still to be done; otherwise a later read would overwrite
    // the user id set here. IsLoggedIn still stays false until the start has succeeded.
    State& s = Configured();
    s.script.userId = userId;
    KeepSession(NewToken(userId, {"public_profile", "email", "user_friends"}));
}

int SocialSdk::initCount() { return S().inits; }
int SocialSdk::activateCount() { return S().activations; }
int SocialSdk::loginCount() { return S().logins; }
std::vector<std::string> SocialSdk::lastPermissions() { return S().lastPermissions; }
std::string SocialSdk::lastAppRequestMessage() { return S().lastMessage; }

void SocialSdk::Pump() {
    State& s = S();
    // Answers queued by these callbacks wait for a later frame.
    std::deque<Answer> due;
    for (auto it = s.answers.begin(); it != s.answers.end();) {
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(*it));
            it = s.answers.erase(it);
        } else {
            ++it;
        }
    }
    // The due answers sit in a local list, so a reset made by one of them does not stop the rest.
    for (auto& a : due) a.run();
}

void SocialSdk::Reset() {
    State& s = S();
    // Clears memory but not the credential store: a kept login is read again at the next query, as
    // after a restart. The settings are read afresh too.
    s = State{};
}

}  // namespace platform
