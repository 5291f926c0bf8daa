// The card program's text routines, command line and print-font settings.
#include <gtest/gtest.h>

#include "platform/settings/settings.h"
#include "programs/ferranquist/mainbas.h"

namespace {

TEST(Mainbas, TextRoutines) {
    struct Find {
        const char* text;
        const char* substring;
        int position;
    };
    // Positions count from 1, and 0 means not found. Matches may overlap, so the last "aa" in
    // "aaa" is at 2, and case matters.
    for (const Find& c : {Find{"a.b.txt", ".", 4}, Find{"aaa", "aa", 2}, Find{"abc", "x", 0}, Find{"", ".", 0},
                          Find{"Abc", "a", 0}})
        EXPECT_EQ(Mainbas::FindLastSubstrInStr(c.text, c.substring), c.position) << c.text << " / " << c.substring;
    // Only the part from the last dot on is removed, and a name without a dot stays whole.
    EXPECT_EQ(Mainbas::StripExtension("a.b.txt"), "a.b");
    EXPECT_EQ(Mainbas::StripExtension("words"), "words");
    EXPECT_EQ(Mainbas::StripTrailingBackslash("C:\\words\\"), "C:\\words");
    EXPECT_EQ(Mainbas::StripTrailingBackslash("C:\\words"), "C:\\words");
    // A forward slash at the end is taken off as well.
    EXPECT_EQ(Mainbas::StripTrailingBackslash("/home/ann/"), "/home/ann");
}

TEST(Mainbas, AnyArgumentThatIsNotBlankOpensTheWordList) {
    struct Case {
        std::vector<std::string> arguments;
        bool command_line;
        std::string folder, file;
    };
    const Case cases[] = {
        {{}, false, "", ""},
        {{"  ", ""}, false, "", ""},
        {{"/inst/tmpfile/", "tmpferranquist.txt"}, true, "/inst/tmpfile/", "tmpferranquist.txt"},
        {{"/inst/tmpfile"}, true, "/inst/tmpfile", ""},
    };
    // Blank arguments count as none. Otherwise the first is the folder and the second the file
    // name, and a missing second leaves the name empty.
    for (const Case& c : cases) {
        const Mainbas::StartRequest request = Mainbas::ReadCommandLine(c.arguments);
        EXPECT_EQ(request.command_line, c.command_line);
        EXPECT_EQ(request.folder, c.folder);
        EXPECT_EQ(request.file_name, c.file);
    }
    // The folder is joined to the name as it is.
    Mainbas::WordFolder = "/inst/tmpfile";
    Mainbas::WordFileName = "x.txt";
    // No separator is put in, so the folder has to bring its own.
    EXPECT_EQ(Mainbas::WordFilePath(), "/inst/tmpfilex.txt");
}

TEST(Mainbas, PrintFontSettingsWithTheirDefaults) {
    for (const char* key : {"FontName", "FontBold", "FontItalic"}) platform::settings::remove("ferranquist", "user", key);
    // Set to true because a default of false could not be told from a kept flag otherwise.
    Mainbas::PrintFontItalic = true;
    Mainbas::ReadPrintFontSettings();
    EXPECT_EQ(Mainbas::PrintFontName, "\xCB\xCE\xCC\xE5");
    EXPECT_FALSE(Mainbas::PrintFontBold);
    EXPECT_TRUE(Mainbas::PrintFontItalic) << "an absent FontItalic keeps the present flag";
    ASSERT_TRUE(Mainbas::SaveUserSetting("FontItalic", "0"));
    // Flags are stored as text, "-1" for true and "0" for false.
    ASSERT_TRUE(Mainbas::SaveUserSetting("FontBold", "-1"));
    Mainbas::ReadPrintFontSettings();
    EXPECT_FALSE(Mainbas::PrintFontItalic);
    EXPECT_TRUE(Mainbas::PrintFontBold);
    // Application, section and key are all found whatever their case.
    EXPECT_EQ(platform::settings::get("FERRANQUIST", "User", "fontbold", ""), "-1");
}

}  // namespace
