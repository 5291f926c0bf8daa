// The command-line modes: their argument checks as tables, and that a refused
// or finished mode touches nothing of the installation.
#include <gtest/gtest.h>

#include <fstream>

#include "programs/kalvo/core/command_line_modes.h"
#include "programs/kalvo/core/tests/fixture.h"

using KalvoCommandLine::ModeOf;
using Mode = KalvoCommandLine::Mode;

TEST(CommandLine, FirstArgumentIsComparedExactly) {
    EXPECT_EQ(ModeOf({}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"selector"}), Mode::Selector);
    EXPECT_EQ(ModeOf({"digest", "a"}), Mode::Digest);
    EXPECT_EQ(ModeOf({"Selector"}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"DIGEST"}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"other"}), Mode::Interactive);
}

TEST(CommandLine, NotebookNumbers) {
    struct Case { const char* argument; int notebook; };
    for (Case c : {Case{"0", 0}, {"19", 19}, {"7", 7}, {"-1", -1}, {"20", -1}, {"abc", -1}, {"", -1},
                   {"3x", -1}, {" 3", -1}, {"99999999999", -1}})
        EXPECT_EQ(KalvoCommandLine::DigestNotebookNumber(c.argument), c.notebook) << c.argument;
}

TEST(CommandLine, PlainNamesAndLearnerFolders) {
    fs::path root = MakeInstallation("names");
    fs::create_directories(root / "tom.KVR");
    fs::create_directories(root / "ann.kvr");
    fs::create_directories(root / "sub/x.KVR");
    std::ofstream(root / "bob.KVR") << "a file";
    const std::string absolute = (root / "tom.KVR").string();
    struct Case { const char* argument; const char* folder; };
    for (Case c : {Case{"tom.KVR", "tom.KVR"}, {"TOM.kvr", "TOM.kvr"}, {"ann.kvr", "ann.kvr"}, {" tom.KVR ", "tom.KVR"},
                   {"nobody.KVR", ""}, {"bob.KVR", ""}, {"tom", ""}, {"../names/tom.KVR", ""},
                   {"sub/x.KVR", ""}, {"sub\\x.KVR", ""}, {absolute.c_str(), ""}, {".KVR", ""}, {"", ""}})
        EXPECT_EQ(KalvoCommandLine::CheckedLearnerFolder(root.string(), c.argument), c.folder) << c.argument;
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "a\tb"})
        EXPECT_FALSE(KalvoCommandLine::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(KalvoCommandLine::IsPlainFileName("tmpdictdigest.txt"));
    EXPECT_TRUE(KalvoCommandLine::IsPlainFileName("\xBC\xD7.sel"));  // 甲.sel
}

TEST(CommandLine, BadArgumentsTouchNothing) {
    fs::path root = MakeInstallation("bad-arguments");
    fs::create_directories(root / "tom.KVR");
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    std::set<std::string> before = Snapshot(root);
    using Args = std::vector<std::string>;
    for (const Args& args : {Args{"selector", "../tom.KVR", "1b1", "NormalAuto", "r.sel"},
                             Args{"selector", "tom.KVR", "../x", "NormalAuto", "r.sel"},
                             Args{"selector", "tom.KVR", "1b1", "NormalAuto", "../../r.sel"},
                             Args{"selector", "tom.KVR", "1b1", "NormalAuto", "/tmp/r.sel"},
                             Args{"selector"},
                             Args{"digest", "tom.KVR", "3", "../tmpdictdigest.txt"},
                             Args{"digest", "/etc", "3", "tmpdictdigest.txt"},
                             Args{"digest"}}) {
        fs::current_path(root);
        KalvoGlobals::AppPath = root.string();
        KalvoCommandLine::ModeOutcome outcome = args[0] == "selector" ? KalvoCommandLine::RunSelectorMode(args)
                                                                      : KalvoCommandLine::RunDigestMode(args);
        EXPECT_TRUE(outcome.arguments_refused) << args.size() << " " << args[0];
    }
    EXPECT_EQ(Snapshot(root), before);
}

TEST(CommandLine, SelectorWithoutLearnerOrUnlearnedBookEndsWithoutResult) {
    fs::path root = MakeInstallation("selector");
    fs::create_directories(root / "tom.KVR");
    std::vector<std::string> args{"selector", "tom.KVR", "1b1", "NormalAuto", "r.sel"};
    KalvoCommandLine::ModeOutcome outcome = KalvoCommandLine::RunSelectorMode(args);
    EXPECT_FALSE(outcome.arguments_refused);
    EXPECT_NE(outcome.note.find("no learner"), std::string::npos);
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    fs::current_path(root);
    outcome = KalvoCommandLine::RunSelectorMode(args);
    EXPECT_NE(outcome.note.find("not been learned"), std::string::npos) << outcome.note;
    EXPECT_FALSE(fs::exists(root / "tom.KVR/r.sel"));
}

TEST(CommandLine, DigestStoresForNotebooksAndAsksOtherwise) {
    fs::path root = MakeInstallation("digest");
    fs::create_directories(root / "tom.KVR");
    struct Case { const char* notebook; bool asks; };
    for (Case c : {Case{"0", false}, {"19", false}, {"-1", true}, {"20", true}, {"abc", true}}) {
        KalvoCommandLine::ModeOutcome outcome =
            KalvoCommandLine::RunDigestMode({"digest", "tom.KVR", c.notebook, "tmpdictdigest.txt"});
        EXPECT_FALSE(outcome.arguments_refused) << c.notebook;
        EXPECT_EQ(outcome.shows_window, c.asks) << c.notebook;
    }
}
