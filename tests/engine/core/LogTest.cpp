// The log writes plain lines to the console and the file; rich-text tags stay for the
// receivers that show them in the game.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using engine::Log;

namespace {

TEST(Log, StripRichTextTakesOffOnlyTheUiTags) {
    // Tag names match in either case, and names that are not UI tags stay, as in "<redacted>". An
    // opening tag with an empty value is kept while its closing tag still goes. "<<b>>" becomes
    // "<>" because the result is not searched again. Line breaks at the end are dropped, however
    // many there are.
    const std::pair<const char*, const char*> cases[] = {
        {"<color=blue>http://127.0.0.1/v12/api/exec</color>\n", "http://127.0.0.1/v12/api/exec"},
        {"<color=#FF0000>赤</color>と<COLOR=Green>緑</Color>", "赤と緑"},
        {"<b>bold</b> <i>it</i> <size=30>big</size>", "bold it big"},
        {"<redacted> and <invalid address>", "<redacted> and <invalid address>"},
        {"a < b > c", "a < b > c"},
        {"<color=>empty</color>", "<color=>empty"},
        {"<size=>", "<size=>"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"<<b>>", "<>"},
        {"lines\r\n\n", "lines"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(Log::StripRichText(in), out) << in;
}

TEST(Log, TheFileGetsPlainLinesAndSinksTheTextAsWritten) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/lumora-log-XXXXXX";
    const std::string dir = ::mkdtemp(tmpl);
    const std::string file = dir + "/run.log";
    ASSERT_TRUE(Log::SetFile(file));
    engine::LogCapture capture;
    Log::Error("<color=red>Request Error: Couldn't connect</color>\n");
    Log::SetFile("");

    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string written = ss.str();
    // Only the part from the level letter on is compared, as the line has more in front of it. The
    // break right after the text shows that the closing tag is gone.
    EXPECT_NE(written.find(" E Request Error: Couldn't connect\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("<color"), std::string::npos) << written;
    EXPECT_EQ(written.find("\n\n"), std::string::npos) << "no empty line after a trailing break";
    EXPECT_TRUE(capture.Contains("<color=red>Request Error"));
    std::filesystem::remove_all(dir);
}

}  // namespace
