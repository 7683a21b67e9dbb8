// Web page addresses per server type and page kind.
#include "game/framework/util/GlobalSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

namespace {

class GlobalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Settings::LoadFromJson({
            {"serverType", "Local"},
            {"links", {{"official", "https://lumora.example/"}, {"support", "https://help.example/desk"}}},
            {"servers",
             {{"DebugServer", {{"web", "https://dev.example:8443/web"}}},
              {"TestFlight", {{"web", "https://tf.example/ignored"}}},
              {"Beta", {{"web", "http://qa:secret@beta.example:8080/web/"}}},
              {"StagingServer", {{"web", "https://stg.example"}}},
              {"HonbanServer", {{"web", "https://www.example"}}}}},
        });
    }
    void TearDown() override { engine::Settings::Clear(); }
    static void Use(ServerType st) { engine::Settings::Set("serverType", std::string(ServerTypeName(st))); }
};

TEST_F(GlobalSettingsTest, StaticPagesUnderTheBaseOfEachServerType) {
    const std::pair<ServerType, const char*> bases[] = {
        {ServerType::Local, "https://dev.example:8443/web"},
        {ServerType::DebugServer, "https://dev.example:8443/web"},
        {ServerType::TestFlight, "https://dev.example:8443/web"},
        {ServerType::Beta, "http://beta.example:8080/web"},
        {ServerType::StagingServer, "https://stg.example"},
        {ServerType::HonbanServer, "https://www.example"},
    };
    const std::pair<WebViewKind, const char*> pages[] = {
        {WebViewKind::Kiyaku, "info/static/kiyaku"},
        {WebViewKind::Sikinkessai, "info/static/shikinkessai"},
        {WebViewKind::Tokushoho, "info/static/tokushoho"},
        {WebViewKind::Help, "info/static/help"},
        {WebViewKind::Privacy, "info/static/privacy"},
        {WebViewKind::HowToPlay, "info/static/houtoplay"},
        {WebViewKind::HowToPlayMenu, "info/static/howtoplaymenu"},
    };
    for (auto [st, base] : bases) {
        Use(st);
        EXPECT_EQ(GlobalSettings::DOMAINWebView(st), std::string(base) + "/v{0}/{1}");
        for (auto [kind, page] : pages)
            EXPECT_EQ(GlobalSettings::GetStaticPageURL(kind), std::string(base) + "/v12/" + page)
                << ServerTypeName(st) << " " << page;
        EXPECT_EQ(GlobalSettings::GetStaticPageURL(WebViewKind::Official), "https://lumora.example/");
        EXPECT_EQ(GlobalSettings::GetWebPageURL(WebViewKind::News, "u1"),
                  std::string(base) + "/v12/info/news_all/?user_id=u1");
        EXPECT_EQ(GlobalSettings::GetWebPageURL(WebViewKind::InvaitationTwitter, "u1"),
                  std::string(base) + "/v12/twitter/invite?user_id=u1");
        EXPECT_EQ(GlobalSettings::GetEventWebPageURL("u1", 305),
                  std::string(base) + "/v12/info/news_event/?user_id=u1&event_id=305");
    }
}

TEST_F(GlobalSettingsTest, TheBetaBaseCarriesNoCredentials) {
    Use(ServerType::Beta);
    engine::LogCapture log;
    std::string url = GlobalSettings::GetStaticPageURL(WebViewKind::Help);
    EXPECT_EQ(url.find("secret"), std::string::npos);
    EXPECT_EQ(url.find('@'), std::string::npos);
    EXPECT_FALSE(log.Contains("secret")) << "the warning names no credential";
    EXPECT_TRUE(log.Contains("credentials"));
}

TEST_F(GlobalSettingsTest, IdentifiersArePercentEncoded) {
    Use(ServerType::HonbanServer);
    EXPECT_EQ(GlobalSettings::GetWebPageURL(WebViewKind::News, "aB3+/=&x y"),
              "https://www.example/v12/info/news_all/?user_id=aB3%2B%2F%3D%26x%20y");
    EXPECT_EQ(GlobalSettings::GetEventWebPageURL("a&event_id=9", 1),
              "https://www.example/v12/info/news_event/?user_id=a%26event_id%3D9&event_id=1");
}

TEST_F(GlobalSettingsTest, KindsAnOperationDoesNotServeGiveTheEmptyText) {
    engine::LogCapture log;
    EXPECT_EQ(GlobalSettings::GetStaticPageURL(WebViewKind::News), "");
    EXPECT_TRUE(log.Contains("Not Static Page!"));
    for (auto kind : {WebViewKind::Support, WebViewKind::Contact, WebViewKind::Event})
        EXPECT_EQ(GlobalSettings::GetStaticPageURL(kind), "") << static_cast<int>(kind);
    EXPECT_EQ(GlobalSettings::GetWebPageURL(WebViewKind::Kiyaku, "u1"), "");
    EXPECT_TRUE(log.Contains("Static Page!"));
    EXPECT_EQ(GlobalSettings::GetWebPageURL(WebViewKind::Support, "u1"), "https://help.example/desk")
        << "the support desk's own address, the id is not used";
}

}  // namespace
