// The dictionary's settings, its learner and its notebook names.
#include <gtest/gtest.h>

#include <filesystem>

#include "programs/common/settings.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/messages.h"

namespace {

namespace fs = std::filesystem;

// Most rows come in pairs around a limit: "19" is kept as the last valid colour, and "20" falls
// back to 8. A bad value is replaced by the default, not moved to the nearest limit, so "5" for
// DelayMode gives 2 and not 4.
TEST(DictionarySettings, StoredValuesOutsideTheirRangeGiveTheDefault) {
    struct Case {
        const DicSettings::Key& key;
        const char* stored;
        int value;
    };
    // Text without a number reads as 0, and 0 is valid for FastSearch, so "yes" turns it off
    // although its default is 1. Reading skips leading blanks and stops at the first other
    // character, which makes " 3x" a 3.
    const Case cases[] = {
        {DicSettings::kFingerColorIndex, "19", 19},   {DicSettings::kFingerColorIndex, "20", 8},
        {DicSettings::kFingerColorIndex, "-1", 8},    {DicSettings::kWildSearchRange, "0", 0},
        {DicSettings::kWildSearchRange, "10", 9},     {DicSettings::kDelayMode, "4", 4},
        {DicSettings::kDelayMode, "5", 2},            {DicSettings::kDelayMode, "-3", 2},
        {DicSettings::kDefaultDigestNoteBook, "20", 0}, {DicSettings::kDefaultDigestNoteBook, "7", 7},
        {DicSettings::kFastSearch, "0", 0},           {DicSettings::kFastSearch, "yes", 0},  // no leading number
        {DicSettings::kUsingIe5, "-1", -1},           {DicSettings::kMinimize, " 3x", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key.name) + "=" + c.stored);
        EXPECT_EQ(DicSettings::ValueOf(c.key, c.stored), c.value);
    }
    EXPECT_EQ(DicSettings::FingerTimerInterval(0), 40);  // never a stopped timer
    EXPECT_EQ(DicSettings::FingerTimerInterval(4), 240);
}

TEST(DictionarySettings, AFreshStoreGivesEveryDefault) {
    DicSettings::Values values;
    // A value no default has, so the 2 expected below proves that reading writes the field even
    // when nothing is stored.
    values.DelayMode = -7;
    DicSettings::ReadStartValues(values);
    DicSettings::ReadLoadValues(values);
    // Untouched by any reading; it supplies the struct's own initial AutoSave for the last check.
    const DicSettings::Values defaults;
    EXPECT_EQ(values.FingerEfirst, 1);
    EXPECT_EQ(values.FastSearch, 1);
    EXPECT_EQ(values.ShowToolBar, 1);
    EXPECT_EQ(values.UseTaskBar, 1);
    EXPECT_EQ(values.UsingIe5, -1);
    EXPECT_EQ(values.NoteRepeatMode, "Ask");
    EXPECT_EQ(values.DelayMode, 2);
    EXPECT_EQ(values.WildSearchRange, 9);
    EXPECT_EQ(values.FingerColorIndex, 8);
    EXPECT_EQ(values.Minimize, 0);
    EXPECT_EQ(values.TransparentWnd, 0);
    EXPECT_EQ(values.AutoSave, defaults.AutoSave);
}

// The comparison minds case: "digest" is not "Digest" and falls back to "Ask", as empty text does.
TEST(DictionarySettings, OnlyTheThreeRepeatModesAreKept) {
    EXPECT_EQ(DicSettings::NoteRepeatModeOf("Digest"), "Digest");
    EXPECT_EQ(DicSettings::NoteRepeatModeOf("NoDigest"), "NoDigest");
    EXPECT_EQ(DicSettings::NoteRepeatModeOf("digest"), "Ask");
    EXPECT_EQ(DicSettings::NoteRepeatModeOf(""), "Ask");
}

TEST(DictionaryLearner, TheFolderIsFoundWithoutRegardToCaseAndNamedAsOnDisk) {
    const fs::path root = fs::path(std::getenv("HOME")) / "learners";
    // Clears the whole folder under HOME, so nothing from an earlier run can match "bob" or clash
    // with the two names made next.
    fs::remove_all(root);
    fs::create_directories(root / "TOM.KVR");
    fs::create_directories(root / "ann.kvr");
    EXPECT_EQ(DICMAIN::FindLearnerFolder("tom", root.string()), "TOM.KVR");
    EXPECT_EQ(DICMAIN::FindLearnerFolder("ann  ", root.string()), "ann.kvr");  // a name ending in blanks
    EXPECT_EQ(DICMAIN::FindLearnerFolder("bob", root.string()), "");
    EXPECT_EQ(DICMAIN::FindLearnerFolder("230026", root.string()), "");
    // Joined to the root as a path, this would lead back to the same folder. It finds nothing, so
    // a learner's name cannot step out through "..".
    EXPECT_EQ(DICMAIN::FindLearnerFolder("../learners/tom", root.string()), "");
    EXPECT_EQ(DICMAIN::FindLearnerFolder("", root.string()), "");
}

TEST(DictionaryLearner, NotebookNamesComeFromTheLearnersSectionOrTheirDefaults) {
    // The folder name is shared by the whole program, so the test sets it before each reading and
    // leaves it empty at the end.
    DICMAIN::LearnerFolderName.clear();
    std::vector<std::string> names = DICMAIN::NotebookNames();
    // An ASSERT, because the lines below index up to 19 and must not run on a shorter list.
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[0], "\xB5\xDA 1 \xB1\xCA\xBC\xC7\xB1\xBE");  // 第 1 笔记本
    EXPECT_EQ(names[6], "\xC1\xD9\xCA\xB1\xB1\xCA\xBC\xC7\xB1\xBE");  // 临时笔记本
    EXPECT_EQ(names[7], "\xB4\xED\xCE\xF3\xB1\xCA\xBC\xC7\xB1\xBE");  // 错误笔记本
    EXPECT_EQ(names[19], "\xB5\xDA 20 \xB1\xCA\xBC\xC7\xB1\xBE");

    // "book3" belongs to index 3, so the keys count from 0 while the default names count from 1.
    // The section is saved as "tom.KVR" and read as "TOM.kvr", which works only if case is
    // ignored.
    ASSERT_TRUE(ProgramSettings::Save("kalvo7", "tom.KVR", "book3", "words"));  // as the main program wrote it
    DICMAIN::LearnerFolderName = "TOM.kvr";
    EXPECT_EQ(DICMAIN::NotebookNames()[3], "words");
    DICMAIN::LearnerFolderName.clear();
    // The saved name is still in the store, but without a learner folder it is not used.
    EXPECT_NE(DICMAIN::NotebookNames()[3], "words");
}

// The blank after "tom" is dropped, and without AutoSave the notebook "x" appears nowhere in the
// line.
TEST(DictionaryLearner, TheLearnerLineNamesTheNotebookOnlyWithAutoSave) {
    EXPECT_EQ(DICMAIN::LearnerLine("tom ", false, "x"),
              std::string(DicMessages::kLearnerLineStart) + "tom" + std::string(DicMessages::kLearnerLinePlain));
    EXPECT_EQ(DICMAIN::LearnerLine("tom", true, "words"),
              std::string(DicMessages::kLearnerLineStart) + "tom" + std::string(DicMessages::kLearnerLineNotebook) +
                  "words" + std::string(DicMessages::kLearnerLineEnd));
}

TEST(DictionaryLearner, TheRangeCaptionNamesTheTenRangesOnly) {
    EXPECT_EQ(DICMAIN::RangeCaption(0), std::string(DicMessages::kRangeCaption) + "\xD0\xA1\xD1\xA7");  // 小学
    EXPECT_EQ(DICMAIN::RangeCaption(4), std::string(DicMessages::kRangeCaption) + "GRE");
    EXPECT_EQ(DICMAIN::RangeCaption(9), std::string(DicMessages::kRangeCaption) + "\xC8\xAB\xB2\xBF");  // 全部
    // Outside 0 to 9 the result holds no caption at all, so callers have to test it before use.
    EXPECT_FALSE(DICMAIN::RangeCaption(10));
    EXPECT_FALSE(DICMAIN::RangeCaption(-1));
}

}  // namespace
