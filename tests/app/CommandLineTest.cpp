// The game as a user starts it: every way the command line or a settings file can be
// wrong ends the start with its own exit code and a one-line reason on stderr; runs that
// were asked for a picture they did not make fail instead of passing quietly.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// posix_spawn takes a complete environment, so RunGame builds the child's from this one.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// code stays -1 when the game could not be started at all, which no expected exit code here
// equals. err holds only the lines that carry the game's own prefix.
struct Outcome {
    int code = -1;
    std::string err;
};

// Runs the game with args and the environment changed by env (an empty value removes a
// variable); its stderr is kept.
Outcome RunGame(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
                const fs::path& dir) {
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        std::string key = kv.substr(0, kv.find('='));
        // A variable named in env is left out here whatever its value, and the next loop adds back
        // those with a value. An override thus never stands beside the inherited entry.
        if (!env.count(key)) envText.push_back(kv);
    }
    for (auto& [k, v] : env)
        if (!v.empty()) envText.push_back(k + "=" + v);
    std::vector<std::string> argText = {LUMORA_GAME};
    argText.insert(argText.end(), args.begin(), args.end());
    // These pointers lead into the strings of argText and envText. Both lists must be complete by
    // now and stay untouched until the spawn, as adding to them could move the strings.
    std::vector<char*> argv, envp;
    for (auto& a : argText) argv.push_back(a.data());
    // The null pointer marks the end of the array for posix_spawn, here and for envp.
    argv.push_back(nullptr);
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);

    const fs::path errFile = dir / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // A file, unlike a pipe, cannot fill up and block the game while this process only waits for
    // it. It is emptied on each run because the runs of one test share the folder.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Outcome out;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A run ended by a signal gets 128 plus its number, as in a shell: signal 11 gives 139, so
        // a crash is not mistaken for an exit code the tests expect.
        out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(errFile);
    std::string line;
    // Lines without the prefix, such as messages from libraries, are ignored. The kept ones are
    // joined with a line break, so a second reason can be detected by looking for one.
    while (std::getline(in, line))
        if (line.rfind("lumora: ", 0) == 0) out.err += (out.err.empty() ? "" : "\n") + line;
    return out;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/lumora-cli-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        // With an error code, a folder that cannot be removed does not throw out of the clean-up.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before its path is handed to a run.
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A headless start in this test's folders, so no run touches the user's.
    std::vector<std::string> Headless(std::vector<std::string> more) const {
        std::vector<std::string> a = {"--headless", "--data-dir", Path("data")};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }

    fs::path dir_;
};

// One wrong start: args are added to the headless ones, and name labels the row when a check
// fails.
struct Case {
    const char* name;
    std::vector<std::string> args;
    int code;
    const char* message;  // part of the one line on stderr
};

TEST_F(CommandLineTest, EachWrongStartSaysWhyWithItsExitCode) {
    const std::string wrongType = Write("type.json", R"({"serverType": 5})");
    // The wrong value sits below two other keys, so the message has to give the whole path to it,
    // "servers.DebugServer.api".
    const std::string nestedType = Write("nested.json", R"({"servers": {"DebugServer": {"api": 18080}}})");
    const std::string badJson = Write("bad.json", "{\n  \"serverType\": \"Local\",\n  \"assetMode\" \"x\"\n}\n");
    const std::string notObject = Write("list.json", "[1, 2]");
    // gone.json is never written, so the include leads nowhere.
    const std::string missingInclude = Write("inc.json", R"({"include": ["gone.json"]})");
    const std::string unknownType = Write("name.json", R"({"serverType": "Nowhere"})");
    const std::string unknownMode = Write("mode.json", R"({"assetMode": "Floppy"})");
    // Ranges are tried from outside: 2 for a frame time of at most 1, 32 and 5000 for sides of 64
    // to 4096. In 5000x800 only the width is wrong, so one good side must not be enough.
    const std::vector<Case> cases = {
        {"unknown option", {"--fly"}, 2, "unknown option --fly"},
        {"frames without a count", {"--frames"}, 2, "--frames needs a count"},
        {"frames not a number", {"--frames", "ten"}, 2, "--frames needs a count"},
        {"frame time out of range", {"--fixed-dt", "2"}, 2, "--fixed-dt must be in (0, 1]"},
        {"screenshot without a path", {"--screenshot", "12"}, 2, "--screenshot needs FRAME:PATH"},
        {"window without a size", {"--window", "big"}, 2, "each side 64 to 4096 pixels"},
        {"window too small", {"--window", "32x32"}, 2, "each side 64 to 4096 pixels"},
        {"window too large", {"--window", "5000x800"}, 2, "each side 64 to 4096 pixels"},
        {"unknown server type", {"--server-type", "Moon"}, 2, "unknown server type Moon"},
        {"unknown asset mode", {"--asset-mode", "Tape"}, 2, "unknown asset mode Tape"},
        {"test stage not an id", {"--test-stage", "0"}, 2, "--test-stage needs a stage id"},
        {"missing settings file", {"--config", Path("none.json")}, 2, "cannot read settings file"},
        {"value of the wrong type", {"--config", wrongType}, 2, "\"serverType\" must be a text, not a number"},
        {"nested value of the wrong type", {"--config", nestedType}, 2,
         "\"servers.DebugServer.api\" must be a text, not a number"},
        {"invalid JSON", {"--config", badJson}, 2, "is not valid JSON (line 3, column"},
        {"not an object", {"--config", notObject}, 2, "must hold a JSON object"},
        {"missing included file", {"--config", missingInclude}, 2, "gone.json, which does not exist"},
        {"unknown server type in a file", {"--config", unknownType}, 2, "unknown server type \"Nowhere\""},
        {"unknown asset mode in a file", {"--config", unknownMode}, 2, "unknown asset mode \"Floppy\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = RunGame(Headless(c.args), {}, dir_);
        EXPECT_EQ(o.code, c.code);
        EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
        // The check above shows that the reason was printed; no line break in err shows that it
        // was the only prefixed line.
        EXPECT_EQ(o.err.find('\n'), std::string::npos) << "one line: " << o.err;
    }
}

TEST_F(CommandLineTest, TheSettingsFileFromTheEnvironmentIsCheckedAlike) {
    // No --config is passed, so the file can reach the game only through the variable.
    Outcome o = RunGame(Headless({}), {{"LUMORA_CONFIG", Write("env.json", R"({"companyName": false})")}}, dir_);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("\"companyName\" must be a text, not true or false"), std::string::npos) << o.err;
}

TEST_F(CommandLineTest, AWindowWithoutADisplayStopsAtOnce) {
    // Headless() is not used, as its option would remove the need for a display. The empty values
    // take all three variables out of the child's environment, so the outcome does not depend on
    // whether the tests run on a desktop.
    Outcome o = RunGame({"--data-dir", Path("data"), "--frames", "30"},
                        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}}, dir_);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("no display"), std::string::npos) << o.err;
    // The message must also name the option that works without a display.
    EXPECT_NE(o.err.find("--headless"), std::string::npos) << o.err;
}

TEST_F(CommandLineTest, ScreenshotsThatWereNotMadeFailTheRun) {
    // A frame past the end of the run, and a folder that does not exist.
    Outcome late = RunGame(Headless({"--frames", "3", "--screenshot", "10:" + Path("late.png")}), {}, dir_);
    // Code 3 tells a run that did not deliver its picture from a start refused with 2.
    EXPECT_EQ(late.code, 3);
    EXPECT_NE(late.err.find("screenshot of frame 10 was never taken: the run ended at frame 3"), std::string::npos)
        << late.err;
    // No other frame may be saved under this name in place of the one asked for.
    EXPECT_FALSE(fs::exists(Path("late.png")));

    Outcome unwritable =
        RunGame(Headless({"--frames", "3", "--screenshot", "1:" + Path("no/such/folder/x.png")}), {}, dir_);
    EXPECT_EQ(unwritable.code, 3);
    EXPECT_NE(unwritable.err.find("could not be written to " + Path("no/such/folder/x.png")), std::string::npos)
        << unwritable.err;

    // The counterpart: a frame within the run and a folder that exists end with 0, so the failures
    // above come from the missing picture and not from the option itself.
    Outcome fine = RunGame(Headless({"--frames", "3", "--screenshot", "2:" + Path("ok.png")}), {}, dir_);
    EXPECT_EQ(fine.code, 0) << fine.err;
    // file_size throws when the file is missing, which fails the test as well.
    EXPECT_GT(fs::file_size(Path("ok.png")), 0u);
}

TEST_F(CommandLineTest, HelpNamesTheWindowLimits) {
    // --help prints to stdout; the limits must be there for a user to find.
    const std::string out = Path("help.txt");
    // RunGame throws standard output away, so this run goes through the shell, which sends it to a
    // file.
    std::string cmd = std::string(LUMORA_GAME) + " --help > " + out;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(out);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("64 to 4096 pixels a side"), std::string::npos) << text;
}

}  // namespace
