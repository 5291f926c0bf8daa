/*
 * Checks suite path handling, from taking strings apart up to look-ups on a real disk. The
 * SuitePathParse cases hand strings straight to the library and need no folder, while the
 * PathsTest cases work with a private folder, some of them building small trees in it or injecting
 * their own drive roots. Expected values are mostly spelled out from that folder's absolute path.
 * The root list and the current folder belong to the whole process, so a case that changes either
 * has to put it back before the next one runs.
 */
#include "platform/paths/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using platform::resolve_path;

namespace {

// GBK and UTF-8 forms of the names used below.
const std::string kZhangSanGbk = "\xD5\xC5\xC8\xFD";             // 张三
const std::string kZhangSanUtf8 = "\xE5\xBC\xA0\xE4\xB8\x89";    // 张三
// A scan that looks at single bytes would take 0x5C for a separator and split this name, so it
// shows whether GBK pairs are stepped over whole.
const std::string kBingGbk = "\x95\x5C";                         // 昞, its trail byte is '\'
const std::string kBingUtf8 = "\xE6\x98\x9E";                    // 昞

// A private folder below the test's working folder, removed afterwards; drive
// roots are restored to the default.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::current_path() / "paths-XXXXXX").string();
        // mkdtemp writes the final name over the six X's in place, so it needs a writable buffer;
        // root is set only once the folder exists.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        // The injected list lives outside the fixture and would otherwise stay in force for
        // whatever runs next in the same process.
        platform::use_default_drive_roots();
        fs::remove_all(root);
    }
    void make_file(const std::string& relative) {
        fs::path p = fs::path(root) / relative;
        // An ofstream creates the file but not its folders, so the parents have to exist first.
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
    }
    void make_folder(const std::string& relative) { fs::create_directories(fs::path(root) / relative); }
    std::string at(const std::string& relative) const { return root + "/" + relative; }

    // Absolute, because current_path() is, and without a trailing '/', which is why at() puts one
    // in.
    std::string root;
};

}  // namespace

// A drive letter alone makes a path absolute, so "D:snd" counts as such without a separator after
// the colon. "C:\" ends in a separator, yet trailing is false: that separator is the root and
// follows no component. In "1:\x" the digit is no drive letter, so "1:" stays an ordinary
// component.
TEST(SuitePathParse, TakesThePathApart) {
    struct Case {
        std::string path;
        char drive;
        bool absolute;
        std::vector<std::string> components;
        bool trailing;
    } cases[] = {
        {"..\\bdclib\\x.lib", 0, false, {"..", "bdclib", "x.lib"}, false},
        {"tmpfile\\", 0, false, {"tmpfile"}, true},
        {"c:\\Program Files\\a", 'C', true, {"Program Files", "a"}, false},
        {"X:\\dir/f.wav", 'X', true, {"dir", "f.wav"}, false},
        {"D:snd", 'D', true, {"snd"}, false},
        {"C:\\", 'C', true, {}, false},
        {"/home/ann/x", 0, true, {"home", "ann", "x"}, false},
        {"a\\\\b//c\\", 0, false, {"a", "b", "c"}, true},
        {".\\a", 0, false, {".", "a"}, false},
        {"", 0, false, {}, false},
        {kBingGbk + "\\" + kBingGbk, 0, false, {kBingGbk, kBingGbk}, false},
        {"1:\\x", 0, false, {"1:", "x"}, false},
    };
    for (const Case& c : cases) {
        platform::SuitePath parsed = platform::parse_suite_path(c.path);
        EXPECT_EQ(parsed.drive, c.drive) << c.path;
        EXPECT_EQ(parsed.absolute, c.absolute) << c.path;
        EXPECT_EQ(parsed.components, c.components) << c.path;
        EXPECT_EQ(parsed.trailing_separator, c.trailing) << c.path;
    }
}

// In each row folder and name joined give back the input exactly. Separators are kept as written,
// so "a/b\c" splits into "a/b\" and "c", and "C:x.txt" splits after the colon because a drive
// prefix belongs to the folder.
TEST(SuitePathParse, FolderAndNameParts) {
    struct Case {
        std::string path, folder, name;
    } cases[] = {
        {"..\\tmpfile\\tmp*.*", "..\\tmpfile\\", "tmp*.*"},
        {"tmpfile\\", "tmpfile\\", ""},
        {"note1.lib", "", "note1.lib"},
        {"C:x.txt", "C:", "x.txt"},
        {"a/b\\c", "a/b\\", "c"},
        {"dir\\" + kBingGbk, "dir\\", kBingGbk},  // the pair's trail byte is no separator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::suite_folder_part(c.path), c.folder) << c.path;
        EXPECT_EQ(platform::suite_name_part(c.path), c.name) << c.path;
    }
}

TEST(SuitePathParse, ProgramNamesAndCase) {
    EXPECT_EQ(platform::program_binary_name("kalvo.exe"), "kalvo");
    EXPECT_EQ(platform::program_binary_name("Ombrel.EXE"), "ombrel");
    // The folder part goes as well, leaving just the program's own name.
    EXPECT_EQ(platform::program_binary_name("..\\Halcyrn.exe"), "halcyrn");
    EXPECT_EQ(platform::program_binary_name("talbrecht"), "talbrecht");
    // Cutting the ending here would leave an empty name, so the text stays whole.
    EXPECT_EQ(platform::program_binary_name(".exe"), ".exe");
    EXPECT_TRUE(platform::equal_ignoring_ascii_case("ReviewForm.KVR", "reviewform.kvr"));
    EXPECT_FALSE(platform::equal_ignoring_ascii_case("a", "ab"));
    // Bytes above ASCII are not folded: 0xC1 and 0xE1 are different GBK lead bytes.
    EXPECT_FALSE(platform::equal_ignoring_ascii_case("\xC1\xA1", "\xE1\xA1"));
    EXPECT_EQ(platform::ascii_lower("AbC" + kZhangSanGbk), "abc" + kZhangSanGbk);
}

TEST_F(PathsTest, LexicalConversion) {
    // The second root is given with a trailing '/'. The answers for D: must neither double it
    // before "snd" nor keep it for the bare drive.
    platform::set_drive_roots({"/", root + "/cd/"});
    EXPECT_EQ(platform::to_posix_path("..\\bdclib\\x.lib"), "../bdclib/x.lib");
    EXPECT_EQ(platform::to_posix_path("tmpfile\\"), "tmpfile/");
    EXPECT_EQ(platform::to_posix_path("C:\\usr\\share"), "/usr/share");
    EXPECT_EQ(platform::to_posix_path("d:\\snd\\a.wav"), root + "/cd/snd/a.wav");
    EXPECT_EQ(platform::to_posix_path("D:\\"), root + "/cd");
    EXPECT_EQ(platform::to_posix_path("E:\\snd"), "");  // no such drive
    EXPECT_EQ(platform::to_posix_path(kZhangSanGbk + ".KVR\\note1.lib"), kZhangSanUtf8 + ".KVR/note1.lib");
    EXPECT_EQ(platform::to_posix_path(kBingGbk + "\\a"), kBingUtf8 + "/a");
    EXPECT_EQ(platform::to_posix_path(""), "");
}

// "." and ".." stay in the result instead of being folded away, hence the "/../" in the expected
// paths. Components are matched one at a time: "..\reviewform\main.gif" takes "ReviewForm" from
// the disk and keeps the missing "main.gif" as given. Once a folder is missing, as in
// "..\Missing\Deeper\X.txt", the names after it also stay as given.
TEST_F(PathsTest, MatchesExistingComponentsWithoutRegardToCase) {
    make_file("kalvo7/bdclib/CET4.LIB");
    make_file("kalvo7/" + kZhangSanUtf8 + ".kvr/Note1.lib");
    make_folder("kalvo7/ReviewForm");
    make_folder("kalvo7/tmpfile");
    const std::string base = at("kalvo7/" + kZhangSanUtf8 + ".kvr");
    struct Case {
        std::string suite_path, expected;
    } cases[] = {
        {"..\\BDCLIB\\cet4.lib", base + "/../bdclib/CET4.LIB"},
        {"NOTE1.LIB", base + "/Note1.lib"},
        {"..\\reviewform\\main.gif", base + "/../ReviewForm/main.gif"},  // missing leaf: as given
        {"..\\TmpFile\\", base + "/../tmpfile/"},
        {"..\\Missing\\Deeper\\X.txt", base + "/../Missing/Deeper/X.txt"},
        {".\\note1.LIB", base + "/./Note1.lib"},
        {"..\\" + kZhangSanGbk + ".KVR\\note1.lib", base + "/../" + kZhangSanUtf8 + ".kvr/Note1.lib"},
        {"..\\" + kZhangSanUtf8 + ".KVR", base + "/../" + kZhangSanUtf8 + ".kvr"},  // already UTF-8
        {"..\\" + kBingGbk + ".KVR", base + "/../" + kBingUtf8 + ".KVR"},         // new GBK name
    };
    for (const Case& c : cases) EXPECT_EQ(resolve_path(c.suite_path, base), c.expected) << c.suite_path;
}

TEST_F(PathsTest, ExactNameWinsOverOtherCases) {
    // The three names differ only in case, so they can exist side by side only on a case-sensitive
    // file system.
    make_file("d/note.LIB");
    make_file("d/Note.lib");
    make_file("d/NOTE.lib");
    EXPECT_EQ(resolve_path("Note.lib", at("d")), at("d/Note.lib"));
    // 'N' (0x4E) sorts before 'n' (0x6E), which puts "note.LIB" last, and 'O' (0x4F) before 'o'
    // (0x6F) puts "NOTE.lib" ahead of "Note.lib". A fixed order keeps the answer independent of
    // how the folder happens to be listed.
    EXPECT_EQ(resolve_path("note.lib", at("d")), at("d/NOTE.lib"));  // no exact one: first in byte order
}

TEST_F(PathsTest, RelativeToTheCurrentFolderStaysRelative) {
    make_file("Learner.KVR/x.tag");
    make_folder("BdcLib");
    // Taken as an absolute path, so it still leads back after the change of folder.
    const std::string before = fs::current_path().string();
    ASSERT_EQ(::chdir(at("Learner.KVR").c_str()), 0);
    EXPECT_EQ(resolve_path("..\\bdclib\\a.lib"), "../BdcLib/a.lib");
    EXPECT_EQ(resolve_path("X.TAG"), "x.tag");
    // An absolute path needs no base and stays absolute; "learner.kvr" and "X.TAG" still take
    // their spelling from the disk.
    EXPECT_EQ(resolve_path(root + "/learner.kvr/X.TAG"), root + "/Learner.KVR/x.tag");
    // Has to happen before TearDown deletes the folder the process stands in; the next SetUp also
    // builds its folder from the current one.
    ASSERT_EQ(::chdir(before.c_str()), 0);
}

TEST_F(PathsTest, DriveLettersMeetAtTheSameFolder) {
    make_file("cd/SND/kalvonewsnd.idx");
    make_folder("usb");
    // The list order gives C to sys, D to cd and E to usb. The sys folder is not created, so its
    // letter comes from the list and not from the disk.
    platform::set_drive_roots({root + "/sys", root + "/cd", root + "/usb"});
    EXPECT_EQ(platform::drive_root('C'), root + "/sys");
    EXPECT_EQ(platform::drive_root('d'), root + "/cd");
    // Three roots end at E, so F has none, and A lies before the first letter handed out.
    EXPECT_EQ(platform::drive_root('F'), "");
    EXPECT_EQ(platform::drive_root('A'), "");
    EXPECT_EQ(platform::volume_drive_letters(), (std::vector<char>{'D', 'E'}));

    // The answer of a search is a letter; the caller builds "X:\..." from it.
    char letter = 0;
    for (char candidate : platform::volume_drive_letters()) {
        // Only D: leads to the file: the look-up turns "snd\KalvoNewSnd.idx" into
        // "SND/kalvonewsnd.idx" below cd, while usb is empty.
        if (fs::exists(resolve_path(std::string(1, candidate) + ":\\snd\\KalvoNewSnd.idx"))) letter = candidate;
    }
    // Fatal on purpose, since the next line builds a path from the letter and a 0 would put a NUL
    // byte into it.
    ASSERT_EQ(letter, 'D');
    EXPECT_EQ(resolve_path(std::string(1, letter) + ":\\snd\\KalvoNewSnd.idx"), root + "/cd/SND/kalvonewsnd.idx");
    EXPECT_EQ(platform::drive_letter_of(root + "/cd/SND/kalvonewsnd.idx"), 'D');
    EXPECT_EQ(platform::drive_letter_of(root + "/cdx"), 0);  // a name that only starts like a root
    EXPECT_EQ(platform::to_suite_path(root + "/cd/SND/kalvonewsnd.idx"), "D:\\SND\\kalvonewsnd.idx");
    EXPECT_EQ(platform::to_suite_path(root + "/usb"), "E:\\");
}

TEST_F(PathsTest, LongestRootGivesTheLetter) {
    platform::set_drive_roots({"/", root + "/media/cd"});
    // The path lies under both "/" and the cd root; the longer root wins although "/" comes first
    // in the list.
    EXPECT_EQ(platform::drive_letter_of(root + "/media/cd/a"), 'D');
    EXPECT_EQ(platform::drive_letter_of(root + "/media/other"), 'C');
    EXPECT_EQ(platform::to_suite_path("/"), "C:\\");
    EXPECT_EQ(platform::to_suite_path("/usr/share/x.txt"), "C:\\usr\\share\\x.txt");
    // Without "/" in the list nothing covers "/elsewhere", so the answer keeps its leading
    // separator and carries no letter.
    platform::set_drive_roots({root});
    EXPECT_EQ(platform::to_suite_path("/elsewhere/x"), "\\elsewhere\\x");  // under no root
}

TEST_F(PathsTest, AnswersPathsAsGbk) {
    platform::set_drive_roots({"/"});
    std::string suite;
    // A relative path gets no drive letter even though "/" is a root, and its closing '/' turns
    // into '\'.
    EXPECT_TRUE(platform::to_suite_path_checked("../" + kZhangSanUtf8 + ".KVR/", suite));
    EXPECT_EQ(suite, "..\\" + kZhangSanGbk + ".KVR\\");
    EXPECT_EQ(platform::to_suite_path("/home/" + kBingUtf8), "C:\\home\\" + kBingGbk);
    // A name GBK cannot hold is answered with '?' and reported.
    EXPECT_FALSE(platform::to_suite_path_checked("/a/\xF0\x9F\x98\x80.txt", suite));
    // The four UTF-8 bytes are one character and give one '?'; the rest of the path is still
    // converted.
    EXPECT_EQ(suite, "C:\\a\\?.txt");
    // Back and forth meets the same path.
    EXPECT_EQ(platform::to_posix_path(platform::to_suite_path("/home/" + kZhangSanUtf8 + "/a.wav")),
              "/home/" + kZhangSanUtf8 + "/a.wav");
}

TEST(DriveRoots, DefaultStartsWithTheRootFolder) {
    // No fixture restores the roots here, so the case selects the default list itself.
    platform::use_default_drive_roots();
    std::vector<std::string> roots = platform::default_drive_roots();
    ASSERT_FALSE(roots.empty());
    EXPECT_EQ(roots.front(), "/");
    EXPECT_EQ(platform::drive_roots(), roots);
    EXPECT_EQ(platform::drive_root('C'), "/");
    // The other default roots are mount points below /media, /run/media or /mnt, so none of them
    // can claim "/usr".
    EXPECT_EQ(platform::drive_letter_of("/usr"), 'C');
    // rfind with position 0 can match only at the very start, which makes it a test for a leading
    // '/'.
    for (std::size_t i = 1; i < roots.size(); ++i) EXPECT_EQ(roots[i].rfind('/', 0), 0u) << roots[i];
}
