// The command-line modes: their argument checks as tables, and that a refused
// or finished mode touches nothing of the installation.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "programs/kalvo/core/command_line_modes.h"
#include "programs/kalvo/core/tests/fixture.h"

using KalvoCommandLine::ModeOf;
using Mode = KalvoCommandLine::Mode;

// The whole first argument must match in its exact case. "Selector" and "other" are not errors but
// fall back to the interactive start, just as an empty list does.
TEST(CommandLine, FirstArgumentIsComparedExactly) {
    EXPECT_EQ(ModeOf({}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"selector"}), Mode::Selector);
    EXPECT_EQ(ModeOf({"digest", "a"}), Mode::Digest);
    EXPECT_EQ(ModeOf({"Selector"}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"DIGEST"}), Mode::Interactive);
    EXPECT_EQ(ModeOf({"other"}), Mode::Interactive);
}

// Numbers 0 to 19 come back as they are and anything else gives -1, so the result for "-1" looks
// the same as the one for a malformed number.
TEST(CommandLine, NotebookNumbers) {
    struct Case { const char* argument; int notebook; };
    // "3x" and " 3" show that the whole text must be the number, with no blank trimmed.
    // 99999999999 is too large for a 32-bit int and has to give -1, not a wrapped value that might
    // land in the range.
    for (Case c : {Case{"0", 0}, {"19", 19}, {"7", 7}, {"-1", -1}, {"20", -1}, {"abc", -1}, {"", -1},
                   {"3x", -1}, {" 3", -1}, {"99999999999", -1}})
        EXPECT_EQ(KalvoCommandLine::DigestNotebookNumber(c.argument), c.notebook) << c.argument;
}

// CheckedLearnerFolder gives back the name to use, or an empty string as refusal. Outer blanks are
// trimmed and letter case is ignored when looking for the folder, but the caller's spelling is
// kept: "TOM.kvr" is accepted for tom.KVR and returned as "TOM.kvr".
TEST(CommandLine, PlainNamesAndLearnerFolders) {
    fs::path root = MakeInstallation("names");
    fs::create_directories(root / "tom.KVR");
    fs::create_directories(root / "ann.kvr");
    // This folder exists, so "sub/x.KVR" is refused for its separator and not because nothing is
    // found there.
    fs::create_directories(root / "sub/x.KVR");
    // A plain file with a learner folder's name: existing is not enough, it must be a directory.
    std::ofstream(root / "bob.KVR") << "a file";
    // Kept in a variable because the table holds only a pointer into its text. It names a real
    // learner folder, so its refusal comes from being an absolute path.
    const std::string absolute = (root / "tom.KVR").string();
    struct Case { const char* argument; const char* folder; };
    for (Case c : {Case{"tom.KVR", "tom.KVR"}, {"TOM.kvr", "TOM.kvr"}, {"ann.kvr", "ann.kvr"}, {" tom.KVR ", "tom.KVR"},
                   {"nobody.KVR", ""}, {"bob.KVR", ""}, {"tom", ""}, {"../names/tom.KVR", ""},
                   {"sub/x.KVR", ""}, {"sub\\x.KVR", ""}, {absolute.c_str(), ""}, {".KVR", ""}, {"", ""}})
        EXPECT_EQ(KalvoCommandLine::CheckedLearnerFolder(root.string(), c.argument), c.folder) << c.argument;
    // Both kinds of slash, the colon and control characters are refused on every platform, along
    // with the empty name and the two dot names.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "C:x", "a\tb"})
        EXPECT_FALSE(KalvoCommandLine::IsPlainFileName(bad)) << bad;
    EXPECT_TRUE(KalvoCommandLine::IsPlainFileName("tmpdictdigest.txt"));
    EXPECT_TRUE(KalvoCommandLine::IsPlainFileName("\xBC\xD7.sel"));  // 甲.sel
}

TEST(CommandLine, BadArgumentsTouchNothing) {
    fs::path root = MakeInstallation("bad-arguments");
    fs::create_directories(root / "tom.KVR");
    // With a learner registered, a run cannot end early for want of one, which the next test shows
    // is a different outcome from refused arguments.
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    // Taken after the folder and the setting are made, so that the comparison at the end covers
    // only what the modes do.
    std::set<std::string> before = Snapshot(root);
    using Args = std::vector<std::string>;
    // Each full row spoils one argument and leaves the others well formed: the learner folder, the
    // book or the result name. The two short rows lack everything after the mode.
    for (const Args& args : {Args{"selector", "../tom.KVR", "1b1", "NormalAuto", "r.sel"},
                             Args{"selector", "tom.KVR", "../x", "NormalAuto", "r.sel"},
                             Args{"selector", "tom.KVR", "1b1", "NormalAuto", "../../r.sel"},
                             Args{"selector", "tom.KVR", "1b1", "NormalAuto", "/tmp/r.sel"},
                             Args{"selector"},
                             Args{"digest", "tom.KVR", "3", "../tmpdictdigest.txt"},
                             Args{"digest", "/etc", "3", "tmpdictdigest.txt"},
                             Args{"digest"}}) {
        // Every round starts from the same folder and installation path, whatever the round before
        // left set.
        fs::current_path(root);
        KalvoGlobals::AppPath = root.string();
        KalvoCommandLine::ModeOutcome outcome = args[0] == "selector" ? KalvoCommandLine::RunSelectorMode(args)
                                                                      : KalvoCommandLine::RunDigestMode(args);
        EXPECT_TRUE(outcome.arguments_refused) << args.size() << " " << args[0];
    }
    EXPECT_EQ(Snapshot(root), before);
}

// The same valid arguments are run twice. First no learner is registered, then one is but the book
// has no records. Both end with a note, and the first is checked not to count as refused
// arguments.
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
    // The result name is looked for inside the learner's folder. One check at the end serves both
    // runs, as a file left by the first would still be there.
    EXPECT_FALSE(fs::exists(root / "tom.KVR/r.sel"));
}

TEST(CommandLine, DigestStoresForNotebooksAndAsksOtherwise) {
    fs::path root = MakeInstallation("digest");
    fs::create_directories(root / "tom.KVR");
    struct Case { const char* notebook; bool asks; };
    // 0 and 19 are the ends of the notebook range and are stored without a window. An unusable
    // number is not a refused argument here: it leads to the window that asks.
    for (Case c : {Case{"0", false}, {"19", false}, {"-1", true}, {"20", true}, {"abc", true}}) {
        KalvoCommandLine::ModeOutcome outcome =
            KalvoCommandLine::RunDigestMode({"digest", "tom.KVR", c.notebook, "tmpdictdigest.txt"});
        EXPECT_FALSE(outcome.arguments_refused) << c.notebook;
        EXPECT_EQ(outcome.shows_window, c.asks) << c.notebook;
    }
}

namespace {

// Runs the program itself on the installation; its exit code.
int RunKalvo(const fs::path& installation, const std::vector<std::string>& arguments) {
    // The failure values -1 (no binary set, or the child ended by a signal) and 127 (the program
    // could not be started) differ from the 0 and 2 the cases expect, so neither can pass for a
    // result.
    const char* binary = std::getenv("KALVO_BINARY");
    if (!binary) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("KALVO_HOME", installation.c_str(), 1);
        std::vector<std::string> all{binary};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // The pointers refer to the strings in `all`, which must be complete before they are
        // taken: a later insertion could move the strings. execv needs the null entry at the end.
        std::vector<char*> argv;
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execv(binary, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Learner folders and record files that lead out of the installation, and names
// over their limits, end the program with 2 before anything is read or written;
// the same requests inside the limits end with 0.
TEST(CommandLine, LinksOutOfTheInstallationAndOverlongNamesAreRefused) {
    if (!std::getenv("KALVO_BINARY")) GTEST_SKIP() << "KALVO_BINARY is not set";
    fs::path root = MakeInstallation("outside-input");
    const fs::path elsewhere = fs::path(std::getenv("HOME")) / "elsewhere";
    fs::remove_all(elsewhere);
    fs::create_directories(elsewhere / "away.KVR");
    std::ofstream(elsewhere / "secret") << "not the learner's";
    fs::create_directories(root / "tom.KVR");
    // The name is well formed and leads to a real directory, so only following the link shows that
    // it leaves the installation.
    fs::create_directory_symlink(elsewhere / "away.KVR", root / "evil.KVR");
    fs::create_directories(root / "ann.KVR");
    fs::create_symlink(elsewhere / "secret", root / "ann.KVR/1b1.pag");
    // For a digest the notebook asked for decides: with this link in place 3 is refused and 4
    // passes. -1, which names no notebook, is refused as well.
    fs::create_symlink(elsewhere / "secret", root / "ann.KVR/note3.lib");
    fs::create_directories(root / "bob.KVR");
    fs::create_symlink(root / "tom.KVR", root / "bob.KVR/inside");  // a link that stays inside is no reason to refuse
    ProgramSettings::Save("kalvo7", "User", "name", "tom");

    const std::string id64(64, 'b'), id65(65, 'b');
    // The ending adds four bytes: 251 + 4 = 255 is the longest name accepted, 252 + 4 = 256 is one
    // too many. Book ids have the same kind of edge at 64 and 65.
    const std::string name255 = std::string(251, 'r') + ".sel", name256 = std::string(252, 'r') + ".sel";
    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
    };
    // An exit code of 0 means the request was accepted, not that a result was written: the test
    // gives tom.KVR no records for any of these books.
    const Case cases[] = {
        {{"selector", "evil.KVR", "1b1", "NormalAuto", "r.sel"}, 2},
        {{"digest", "evil.KVR", "3", "tmpdictdigest.txt"}, 2},
        {{"selector", "ann.KVR", "1b1", "NormalAuto", "r.sel"}, 2},
        {{"digest", "ann.KVR", "3", "tmpdictdigest.txt"}, 2},
        {{"digest", "ann.KVR", "-1", "tmpdictdigest.txt"}, 2},
        {{"digest", "ann.KVR", "4", "tmpdictdigest.txt"}, 0},
        {{"selector", "tom.KVR", id65, "NormalAuto", "r.sel"}, 2},
        {{"selector", "tom.KVR", id64, "NormalAuto", "r.sel"}, 0},
        {{"selector", "tom.KVR", "zj\xB0", "NormalAuto", "r.sel"}, 2},  // a lead byte without its trail
        {{"selector", "tom.KVR", "zj\xBC\xD7", "NormalAuto", "r.sel"}, 0},
        {{"selector", "tom.KVR", "1b1", "NormalAuto", name256}, 2},
        {{"selector", "tom.KVR", "1b1", "NormalAuto", name255}, 0},
        {{"digest", "tom.KVR", "3", name256}, 2},
        {{"digest", "tom.KVR", "3", name255}, 0},
        {{"selector", "bob.KVR", "1b1", "NormalAuto", "r.sel"}, 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Arguments are cut to 20 bytes to keep messages short, so the rows on either side of a
        // length limit print alike. The expected code tells them apart, 0 for the one within the
        // limit and 2 for the one over it.
        for (const std::string& argument : c.arguments) shown += " " + argument.substr(0, 20);
        EXPECT_EQ(RunKalvo(root, c.arguments), c.exit_code) << shown;
    }
    std::ifstream secret(elsewhere / "secret");
    std::string text;
    std::getline(secret, text);
    EXPECT_EQ(text, "not the learner's");
    // Nothing may have been created through the evil.KVR link either.
    EXPECT_TRUE(fs::is_empty(elsewhere / "away.KVR"));
}
