#include "game/framework/util/GlobalSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/crypto/PercentEncoding.h"
#include "game/data/store/DataManager.h"

namespace {

// Addresses are shown in the web view and can end up in logs and history, so a user
// name or password written into a base ("http://user:pass@host") is dropped; test
// servers that need credentials get them as a header, never in the address.
std::string WithoutCredentials(std::string base, std::string_view serverName) {
    size_t scheme = base.find("://");
    size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    size_t pathStart = base.find('/', hostStart);
    size_t at = base.rfind('@', pathStart == std::string::npos ? std::string::npos : pathStart);
    if (at != std::string::npos && at >= hostStart && (pathStart == std::string::npos || at < pathStart)) {
        engine::Log::Warning("GlobalSettings: the web base of " + std::string(serverName) +
                             " carries credentials; they are left out of page addresses");
        base.erase(hostStart, at + 1 - hostStart);
    }
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
    return text;
}

}  // namespace

std::string GlobalSettings::OFFICIAL() { return engine::Settings::GetString(OFFICIAL_SETTING); }
std::string GlobalSettings::SUPPORT_DESK() { return engine::Settings::GetString(SUPPORT_SETTING); }

ServerType GlobalSettings::CurrentServerType() {
    if (DataManager::IsExist()) return DataManager::Instance()->ServerType;
    return ServerTypeFromName(engine::Settings::GetString("serverType", "Local")).value_or(ServerType::Local);
}

std::string GlobalSettings::WebBase(ServerType st) {
    std::string_view name;
    switch (st) {
        case ServerType::Beta:
        case ServerType::StagingServer:
        case ServerType::HonbanServer: name = ServerTypeName(st); break;
        default: name = "DebugServer"; break;  // the development web server
    }
    return WithoutCredentials(engine::Settings::GetString("servers." + std::string(name) + ".web"), name);
}

std::string GlobalSettings::DOMAINWebView(ServerType st) { return WebBase(st) + "/v{0}/{1}"; }

std::string GlobalSettings::AttachDomain(std::string_view url) {
    return WebBase(CurrentServerType()) + "/v" + std::to_string(WEB_VERSION) + "/" + std::string(url);
}

std::string GlobalSettings::GetStaticPageURL(WebViewKind page) {
    switch (page) {
        case WebViewKind::Kiyaku: return AttachDomain(KIYAKU);
        case WebViewKind::Sikinkessai: return AttachDomain(SIKINKESSAI);
        case WebViewKind::Tokushoho: return AttachDomain(TOKUSHOHO);
        case WebViewKind::Help: return AttachDomain(HELP);
        case WebViewKind::Privacy: return AttachDomain(PRIVACY);
        case WebViewKind::HowToPlay: return AttachDomain(HOW_TO_PLAY);
        case WebViewKind::HowToPlayMenu: return AttachDomain(HOW_TO_PLAY_MENU);
        case WebViewKind::Official: return OFFICIAL();
        default: engine::Log::Error("Not Static Page!"); return {};
    }
}

std::string GlobalSettings::GetWebPageURL(WebViewKind page, std::string_view crypter_user_id) {
    std::string id = engine::crypto::PercentEncode(crypter_user_id);
    switch (page) {
        case WebViewKind::News: return AttachDomain(ReplaceAll(NEWS_ALL, "{0}", id));
        case WebViewKind::InvaitationTwitter: return AttachDomain(ReplaceAll(INVAITATION_TWITTER, "{0}", id));
        case WebViewKind::Support: return SUPPORT_DESK();
        default: engine::Log::Error("Static Page!"); return {};
    }
}

std::string GlobalSettings::GetEventWebPageURL(std::string_view crypter_user_id, int event_id) {
    std::string page = ReplaceAll(EVENT, "{0}", engine::crypto::PercentEncode(crypter_user_id));
    return AttachDomain(ReplaceAll(page, "{1}", std::to_string(event_id)));
}
