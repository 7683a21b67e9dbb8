// What the web-view stand-in shows of a page: its text, laid out in lines.
#include "platform/webview/HtmlText.h"
#include "platform/webview/WebView.h"

#include <gtest/gtest.h>

using platform::HtmlText;

namespace {

// A paragraph or heading is set off by a blank line, a list item only by a line break. An unknown
// entity, or a number as long as the fourteen-digit one, stays as typed. Zero, a surrogate and
// 9999999, which is above the last code point 0x10FFFF, each become U+FFFD, written here as its
// three UTF-8 bytes.
TEST(HtmlText, PagesBecomeTheirReadableText) {
    const std::pair<const char*, const char*> cases[] = {
        {"<html><head><title>利用規約</title><style>p { color: red }</style></head>"
         "<body><h1>規約</h1><p>第1条\n   本規約は\tすべてに<b>適用</b>されます。</p></body></html>",
         "規約\n\n第1条 本規約は すべてに適用されます。"},
        {"<ul><li>一つ目</li><li>二つ目</li></ul><p>後</p>", "・一つ目\n・二つ目\n\n後"},
        {"一行目<br>二行目<BR/>三行目", "一行目\n二行目\n三行目"},
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#x41;&#66; &copy;", "a & b <c> \"d\" AB ©"},
        {"&#0;&#xD800;&#9999999;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&nosuch; & &; &#99999999999999;", "&nosuch; & &; &#99999999999999;"},
        {"before<!-- <p>hidden</p> -->after<!doctype html>", "beforeafter"},
        {"<script>if (a < b) document.write('<p>x</p>')</script>shown", "shown"},
        {"x < y and y > z, < p>", "x < y and y > z, < p>"},
        {"<a href=\"/help\">ヘルプ</a>へ", "ヘルプへ"},
        {"unclosed <b", "unclosed <b"},
        {"<title>never closed", ""},
        {"<p></p><p></p><div>  </div>", ""},
        {"", ""},
    };
    // Printing the page with a failure tells which row broke, as the loop has one line for them
    // all.
    for (const auto& [html, text] : cases) EXPECT_EQ(HtmlText::ToPlainText(html), text) << html;
}

// Loads a page the source knows, then one it does not, then goes back.
TEST(WebViewStandIn, ShowsThePageItsSourceGivesAndOnlyTheAddressOtherwise) {
    platform::WebView view;
    std::vector<std::string> loaded;
    view.Init([](const std::string&) {}, [&](const std::string& url) { loaded.push_back(url); });
    view.SetPageSource([](const std::string& url) -> std::optional<std::string> {
        if (url == "http://127.0.0.1/v12/a") return "<p>ページ A</p>";
        return std::nullopt;
    });
    view.LoadURL("http://127.0.0.1/v12/a");
    EXPECT_TRUE(view.hasPage());
    EXPECT_EQ(view.pageText(), "ページ A");
    // Loading an address without a page must also clear the text of the page before it.
    view.LoadURL("https://example.com/elsewhere");
    EXPECT_FALSE(view.hasPage());
    EXPECT_EQ(view.pageText(), "");
    // Going back asks the source again and reports the address again, hence the third entry in the
    // list.
    view.GoBack();
    EXPECT_EQ(view.pageText(), "ページ A");
    EXPECT_EQ(loaded, (std::vector<std::string>{"http://127.0.0.1/v12/a", "https://example.com/elsewhere",
                                                "http://127.0.0.1/v12/a"}));
}

}  // namespace
