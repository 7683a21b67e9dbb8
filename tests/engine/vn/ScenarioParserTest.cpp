// Reading scenario sheets, the row hook, and the custom message's cells.
#include "engine/vn/AdvCustomMessageCommand.h"
#include "engine/vn/AdvCustomMessageTable.h"
#include "engine/vn/AdvFileManager.h"
#include "engine/vn/AdvParameters.h"
#include "engine/vn/ScenarioImporter.h"
#include "engine/vn/ScenarioParser.h"

#include <gtest/gtest.h>

using namespace engine::vn;

namespace {

// EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
// functions. After a failure the caller still gets the table and goes on.
ScenarioTable ParseOk(std::string_view text) {
    ScenarioTable t;
    std::string error;
    EXPECT_TRUE(ScenarioParser::Parse(text, t, &error)) << error;
    return t;
}

// Builds a one-row sheet whose header stops at Arg5, which leaves Arg6 as a missing column for the
// tests. The texts are joined as they are, so a tab or line break in one would shift the cells.
AdvCustomMessageCommand Custom(const std::string& arg3, const std::string& arg4, const std::string& arg5 = "") {
    ScenarioTable t = ParseOk("Command\tArg1\tArg2\tArg3\tArg4\tArg5\nSendMessage\tADVManager\tReceiveCustomMessage\t" +
                              arg3 + "\t" + arg4 + "\t" + arg5 + "\n");
    return AdvCustomMessageCommand(t.rows.at(0));
}

}  // namespace

TEST(ScenarioParser, ReadsRowsUnderTheHeaderSkippingCommentsAndBlankLines) {
    // The text mixes line ends: "\r\n", a lone "\r" after the row of empty cells, "\n", and none
    // after "End". The byte order mark, both comments, the blank line and the row with only empty
    // cells yield no rows, which leaves three.
    ScenarioTable t = ParseOk(
        "\xEF\xBB\xBF// a note before the header\r\n"
        "Command\tArg1\tText\r\n"
        "\r\n"
        "Bg\tbg_port\r\n"
        "//\tskipped\r\n"
        "\t\t\r"
        "\tcat1\tこんにちは\n"
        "End");
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].Cell("Command"), "Bg");
    EXPECT_EQ(t.rows[0].Cell("Arg1"), "bg_port");
    EXPECT_EQ(t.rows[0].Line(), 4);
    // Column numbers start at 0 with Command, so 1 is Arg1.
    EXPECT_EQ(t.rows[1].Cell(1), "cat1");
    EXPECT_EQ(t.rows[1].Cell("Text"), "こんにちは");
    EXPECT_EQ(t.rows[2].Cell("Command"), "End");
    EXPECT_EQ(t.rows[2].Cell("Text"), "") << "short rows read empty";
    EXPECT_EQ(t.rows[2].Cell("NoSuchColumn"), "");
}

TEST(ScenarioParser, RefusesBrokenSheets) {
    // `why` is a piece of the expected error text. The limits are passed by exactly one:
    // kMaxColumns tabs make kMaxColumns + 1 cells. The sheet with the zero byte gives its length,
    // 19, because the string would otherwise end before that byte.
    struct Case {
        std::string text;
        std::string why;
    } cases[] = {
        {"", "no header"},
        {"// only a note\n", "no header"},
        {"Arg1\tText\nBg\tx\n", "no Command column"},
        {"Command\tArg1\tArg1\n", "named twice"},
        {std::string("Command\tArg1\nBg\tbg\0x\n", 19), "NUL"},
        {"Command" + std::string(ScenarioParser::kMaxColumns, '\t') + "\n", "too many cells"},
        {"Command\tText\n\t" + std::string(ScenarioParser::kMaxCellBytes + 1, 'a') + "\n", "cell too long"},
    };
    for (auto& c : cases) {
        ScenarioTable t;
        std::string error;
        EXPECT_FALSE(ScenarioParser::Parse(c.text, t, &error)) << c.why;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        // A refused sheet hands out no rows, so a caller cannot play part of it.
        EXPECT_TRUE(t.rows.empty());
    }
}

TEST(ScenarioImporter, TheRowHookRewritesCellsBeforeTheRowIsRead) {
    // There is one hook at a time: setting the next replaces this one, which fails the test if it
    // ever runs.
    ScenarioImporter::SetRowHook([](ScenarioRow&) { FAIL() << "replaced hook ran"; });
    ScenarioImporter::SetRowHook([](ScenarioRow& row) {
        if (row.Cell(1) == "cat3") row.SetCell(1, "cat003_pic");
        if (row.Cell(0) == "Nothing") row.SetCell(0, "End");
    });
    // "Nothing" is no command until the hook turns it into End, while "Bogus" stays unknown and is
    // dropped.
    ScenarioTable t = ParseOk("Command\tArg1\tText\n\tcat3\tにゃ\nNothing\nBogus\tx\nLabel\ttop\nLabel\ttop\nJump\ttop\n");
    t.name = "hooked";
    Scenario s = ScenarioImporter::Import(std::move(t));
    // The hook is shared by the whole process, so it is cleared before other tests import sheets.
    ScenarioImporter::SetRowHook(nullptr);
    ASSERT_EQ(s.commands.size(), 3u) << "the unknown command and the labels are no commands";
    EXPECT_EQ(s.commands[0].type, AdvCommandType::Text);
    EXPECT_EQ(s.commands[0].row.Cell("Arg1"), "cat003_pic");
    EXPECT_EQ(s.commands[1].type, AdvCommandType::End) << "the hook's rewrite decides the command";
    EXPECT_EQ(s.commands[2].type, AdvCommandType::Jump);
    // A label holds the index of the command that follows it. Text is 0 and End is 1, so "top" is
    // 2, the Jump itself.
    EXPECT_EQ(s.FindLabel("top"), 2) << "a label named twice keeps its first place";
    EXPECT_EQ(s.FindLabel("none"), -1);
}

TEST(AdvCustomMessageCommand, ReadsOptionalNumbersAndTexts) {
    // Each text goes into both Arg4 and Arg5 and is read once as an int and once as a float. Apart
    // from spaces around it, the whole cell must be a number, so "3x" gives the default and "1.5"
    // as an int gives 0, not 1. "99999999999" is too big for an int but fine as a float.
    struct Case {
        std::string cell;
        int asInt;
        float asFloat;
    } cases[] = {
        {"", 0, 0},          {"12", 12, 12},     {" 7 ", 7, 7},     {"+4", 4, 4},
        {"-3", -3, -3},      {"1.5", 0, 1.5f},   {"-2.25", 0, -2.25f}, {"abc", 0, 0},
        {"3x", 0, 0},        {"nan", 0, 0},      {"inf", 0, 0},     {"99999999999", 0, 99999999999.0f},
    };
    for (auto& c : cases) {
        AdvCustomMessageCommand cmd = Custom("CreateMapObj", c.cell, c.cell);
        EXPECT_EQ(cmd.ParseCellOptionalInt("Arg4", 0), c.asInt) << "'" << c.cell << "'";
        EXPECT_FLOAT_EQ(cmd.ParseCellOptionalFloat("Arg5", 0), c.asFloat) << "'" << c.cell << "'";
    }
    AdvCustomMessageCommand cmd = Custom("ShowPopup", "お知らせ", "");
    EXPECT_EQ(cmd.ParseCellText("Arg3"), "ShowPopup");
    EXPECT_EQ(cmd.ParseCellText("Arg4"), "お知らせ");
    EXPECT_EQ(cmd.ParseCellText("Arg6"), "") << "a missing column reads empty";
    // A default of 5 shows that the caller's value comes back, not a fixed 0.
    EXPECT_EQ(cmd.ParseCellOptionalInt("Arg6", 5), 5);
    // Arg5 exists but is empty. The Try form reports that as no value, where the Optional form
    // would return its default.
    EXPECT_FALSE(cmd.TryParseCellInt("Arg5").has_value());
    EXPECT_EQ(cmd.Target(), "ADVManager");
    EXPECT_EQ(cmd.Operation(), "ReceiveCustomMessage");
}

TEST(AdvCustomMessageTable, OnlyRegisteredPairsAreCalled) {
    AdvCustomMessageTable table;
    int calls = 0;
    table.Register("ADVManager", "ReceiveCustomMessage", [&](const auto& c) {
        ++calls;
        c->SetWait(true);
    });
    auto make = [](const std::string& target, const std::string& op) {
        ScenarioTable t = ParseOk("Command\tArg1\tArg2\nSendMessage\t" + target + "\t" + op + "\n");
        return std::make_shared<AdvCustomMessageCommand>(t.rows.at(0));
    };
    auto ok = make("ADVManager", "ReceiveCustomMessage");
    EXPECT_TRUE(table.Dispatch(ok));
    EXPECT_TRUE(ok->IsWait());
    // Pairs are compared exactly: a wrong target, a wrong operation or just a difference in case
    // is enough to be refused.
    for (auto [target, op] : std::vector<std::pair<std::string, std::string>>{
             {"ADVManager", "ClearAll"}, {"ADVManager", "receivecustommessage"}, {"MapManager", "ReceiveCustomMessage"},
             {"", ""}, {"ADVManager", "Destroy"}}) {
        auto refused = make(target, op);
        EXPECT_FALSE(table.Dispatch(refused)) << target << "/" << op;
        // A refused message must not be left waiting, since no handler would ever clear its flag.
        EXPECT_FALSE(refused->IsWait());
    }
    EXPECT_EQ(calls, 1);
}

TEST(AdvFileManager, ScenarioNamesAreKeysNotPaths) {
    // A key that passes as flat also passes as a path. Allowing folders lets in plain slashes
    // between names, but not "..", a leading slash, a colon, a backslash, control characters or an
    // empty name.
    struct Case {
        std::string key;
        bool flat;  // allowed as a key
        bool path;  // allowed as a file name with folders
    } cases[] = {
        {"bg_port", true, true},
        {"選択肢テスト", true, true},
        {"map_adv_testpro/Texture/BG/bg_port.png", false, true},
        {"../secret", false, false},
        {"a/../../b", false, false},
        {"..", false, false},
        {"/etc/passwd", false, false},
        {"C:boot", false, false},
        {"a\\b", false, false},
        {std::string("bg\0x", 4), false, false},
        {"bg\nx", false, false},
        {"", false, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(AdvFileManager::IsSafeAssetKey(c.key, false, "test"), c.flat) << c.key;
        EXPECT_EQ(AdvFileManager::IsSafeAssetKey(c.key, true, "test"), c.path) << c.key;
    }
    AdvFileManager fm;
    // GetFile makes its own check and returns null for a refused name, so callers must be ready
    // for null.
    EXPECT_EQ(fm.GetFile("../x.txt", AdvFileType::Text), nullptr);
    EXPECT_NE(fm.GetFile(fm.BgFileName("bg_port"), AdvFileType::Texture), nullptr);
}

TEST(AdvParameters, PutsNamedValuesIntoTexts) {
    AdvParameters p;
    p.SetParameterString("cat001_name", "ミケ");
    p.SetParameterString("boy_name", "ユウ");
    EXPECT_EQ(p.Substitute("${boy_name}と${cat001_name}。"), "ユウとミケ。");
    EXPECT_EQ(p.Substitute("${girl_name}は?"), "${girl_name}は?") << "an unset name stays as written";
    // boy_name is set, so only the form is at fault here: a space after "$", an empty name, a
    // missing "}". Such text stays as written.
    EXPECT_EQ(p.Substitute("$ {boy_name} ${} ${boy_name"), "$ {boy_name} ${} ${boy_name");
    EXPECT_EQ(p.Substitute("${cat001_name}${cat001_name}"), "ミケミケ");
}
