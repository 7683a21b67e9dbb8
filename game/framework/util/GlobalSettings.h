#pragma once
// Addresses of the web pages the game shows in its web view or opens outside. Pages on
// the game's own web server share one base per server type (from the settings) and the
// page version 12 in their path.
#include "game/data/store/ServerType.h"

#include <cstdint>
#include <string>
#include <string_view>

enum class WebViewKind : int32_t {
    Kiyaku = 0,
    Sikinkessai = 1,
    Tokushoho = 2,
    Help = 3,
    Support = 4,
    Privacy = 5,
    News = 6,
    InvaitationTwitter = 7,
    Official = 8,
    Contact = 9,
    Event = 10,
    HowToPlay = 11,
    HowToPlayMenu = 12,
};

class GlobalSettings {
public:
    using WebViewKind = ::WebViewKind;

    static constexpr int WEB_VERSION = 12;
    static constexpr const char* KIYAKU = "info/static/kiyaku";
    static constexpr const char* SIKINKESSAI = "info/static/shikinkessai";
    static constexpr const char* TOKUSHOHO = "info/static/tokushoho";
    static constexpr const char* HELP = "info/static/help";
    static constexpr const char* PRIVACY = "info/static/privacy";
    static constexpr const char* NEWS_ALL = "info/news_all/?user_id={0}";
    static constexpr const char* INVAITATION_TWITTER = "twitter/invite?user_id={0}";
    static constexpr const char* EVENT = "info/news_event/?user_id={0}&event_id={1}";
    static constexpr const char* HOW_TO_PLAY = "info/static/houtoplay";
    static constexpr const char* HOW_TO_PLAY_MENU = "info/static/howtoplaymenu";
    static constexpr const char* SUPPORT = "info/support?user_id={0}";  // no address is built from it
    // The official site and the support desk are outside addresses (build settings).
    static std::string OFFICIAL();
    static std::string SUPPORT_DESK();

    // Settings keys of the two outside addresses.
    static constexpr const char* OFFICIAL_SETTING = "links.official";
    static constexpr const char* SUPPORT_SETTING = "links.support";

    // base + "/v12/" + url for the current server type.
    static std::string AttachDomain(std::string_view url);
    // The base format "<base>/v{0}/{1}" for st.
    static std::string DOMAINWebView(ServerType st);
    static std::string GetStaticPageURL(WebViewKind page);
    // crypter_user_id is percent-encoded into the address.
    static std::string GetWebPageURL(WebViewKind page, std::string_view crypter_user_id);
    static std::string GetEventWebPageURL(std::string_view crypter_user_id, int event_id);

    // The web base of st from "servers.<type>.web" (the development server's for Local,
    // DebugServer and TestFlight), without any user name or password.
    static std::string WebBase(ServerType st);
    // The server type of the data store, else the settings' one.
    static ServerType CurrentServerType();
};
