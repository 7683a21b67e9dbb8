// The stand-in web view inside its window: a page we carry shows its text; any other page
// (the news of a player, say) shows a plain notice, and neither the panel nor the log
// shows the player's id that rides in its address.
#include "engine/core/Log.h"
#include "game/framework/util/GlobalSettings.h"
#include "game/meta/TaskFixture.h"
#include "game/services/ToWebViewWindowPara.h"
#include "game/services/WebViewWindow.h"

#include <gtest/gtest.h>

namespace {

class WebViewWindowTest : public TaskFixture {
protected:
    WebViewWindow* OpenPage(const std::string& title, const std::string& url) {
        auto* w = ui->Open<WebViewWindow>(std::make_shared<ToWebViewWindowPara>(title, url));
        EXPECT_TRUE(w);
        EXPECT_TRUE(Settled());
        return w;
    }
};

TEST_F(WebViewWindowTest, APageWeDoNotCarryShowsANoticeAndNeverThePlayersId) {
    const std::string id = "a3f9c2e71b6d4085";
    const std::string news = GlobalSettings::GetWebPageURL(WebViewKind::News, id);
    ASSERT_NE(news.find(id), std::string::npos);
    engine::LogCapture log;
    WebViewWindow* w = OpenPage("お知らせ一覧", news);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->m_Url, news) << "the page is still asked for as addressed";
    EXPECT_FALSE(w->WebView()->hasPage());
    EXPECT_TRUE(w->txtAddress->text.empty()) << w->txtAddress->text;
    EXPECT_NE(w->txtPage->text.find(WebViewWindow::TEXT_NO_PAGE), std::string::npos) << w->txtPage->text;
    EXPECT_EQ(w->txtPage->text.find("http"), std::string::npos) << w->txtPage->text;
    EXPECT_TRUE(log.Contains("WebViewWindow url : "));
    EXPECT_FALSE(log.Contains(id)) << "the player's id reached the log";
    TaskFixture::SaveShot("webview_news");

    // A page we carry shows its text under its address, the query left off.
    const std::string terms = GlobalSettings::GetStaticPageURL(WebViewKind::Kiyaku);
    w->WebView()->LoadURL(terms + "?user_id=" + id);
    EXPECT_TRUE(w->WebView()->hasPage());
    EXPECT_EQ(w->txtAddress->text, terms);
    EXPECT_EQ(w->txtPage->text, w->WebView()->pageText());
    EXPECT_FALSE(log.Contains(id));
}

}  // namespace
