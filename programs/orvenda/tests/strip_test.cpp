// The strip's plain parts over the fixture installation: the settings' defaults,
// read bounds and stored forms, the per-book group start; the display lists by
// pages, units and group range, the widening to degrees 0-5, the degree filter
// and the tooltip; the loading failures; the task file and "ovtask.dat".
#include <gtest/gtest.h>

#include <QWidget>

#include "learning-data/caddock/records/retests.h"
#include "platform/notify/recorder.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/strip_task.h"
#include "programs/orvenda/tests/fixture.h"

namespace {

// In twips; at 15 to the pixel this is a screen of 800 by 600. The bounds test relies on these
// numbers.
constexpr StripSettings::ScreenTwips kScreen{12000, 9000};

std::string Stored(std::string_view key) {
    return ProgramSettings::Get(StripSettings::kApplication, StripSettings::kSection, key, "<none>");
}
void Store(std::string_view key, std::string_view value) {
    ProgramSettings::Save(StripSettings::kApplication, StripSettings::kSection, key, value);
}

// Both ends are included: Range(21, 22) gives two words. A last below first gives an empty list.
std::vector<std::int32_t> Range(int first, int last) {
    std::vector<std::int32_t> words;
    for (int w = first; w <= last; ++w) words.push_back(w);
    return words;
}
// Takes the first list by value and appends to that copy. The order is kept and nothing is sorted,
// as the order of a display list is part of what is tested.
std::vector<std::int32_t> Join(std::vector<std::int32_t> a, const std::vector<std::int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(StripSettings, AnEmptyStoreGivesTheDefaults) {
    MakeStripInstallation("settings-defaults");
    // Set before loading, because the group start is looked up under a key that contains the
    // book's name.
    Strip().CurBook = "1b0";
    Strip().GroupWordCount = 35;
    LoadStripSettings(kScreen);
    const StripState& s = Strip();
    EXPECT_EQ(s.Position, "Floating");
    EXPECT_EQ(s.DefaultFormx, 0);
    EXPECT_EQ(s.DefaultFormy, 0);
    EXPECT_EQ(s.StartupMode, "ByDate");
    EXPECT_EQ(s.StayTime, 2000);
    EXPECT_EQ(s.FontName, Gbk("宋体"));
    EXPECT_EQ(s.FontSize, 12);
    EXPECT_EQ(s.FontBold, 0);
    // The switches are stored as numbers, with -1 for on and 0 for off.
    EXPECT_EQ(s.Topmost, -1);
    EXPECT_EQ(s.DispSentence, -1);
    EXPECT_EQ(s.DispDegree, -1);
    EXPECT_EQ(s.TwoLines, -1);
    EXPECT_EQ(s.WordSound, -1);
    EXPECT_EQ(s.WordReadTimes, 2);
    EXPECT_EQ(s.MeanSound, 0);
    EXPECT_EQ(s.ColorPair, 20);
    EXPECT_EQ(s.LoopInTurn, -1);
    EXPECT_EQ(s.WordPlayTimes, 1);  // the stored index 0 is the count 1
    EXPECT_EQ(s.RangeStart, 0);
    // The last word of the first group: start 0 plus 35 words less 1.
    EXPECT_EQ(s.RangeEnd, 34);
}

TEST(StripSettings, ASaveWritesTheStoredForms) {
    MakeStripInstallation("settings-save");
    Strip().CurBook = "1b0";
    LoadStripSettings(kScreen);
    // Two values are changed from their defaults, so the save is seen to write the current state
    // and not just the defaults.
    Strip().DefaultFormx = 300;
    Strip().Uppercase = -1;
    SaveStripSettings();
    // Most numbers are stored with a sign place: a blank for zero and above, as in " 300", or the
    // minus, as in "-1". WordReadTimes is stored without the blank.
    const std::pair<const char*, std::string> expected[] = {
        {"StayTime", " 2000"},   {"Topmost", "-1"},        {"DispProgress", " 0"},   {"Uppercase", "-1"},
        {"DispSentence", "-1"},  {"WordReadTimes", "2"},   {"LoopInTurn", "-1"},     {"DefaultFormx", " 300"},
        {"ColorPair", " 20"},    {"FontSize", " 12"},      {"FontName", Gbk("宋体")}, {"Position", "Floating"},
        {"StartupMode", "ByDate"}, {"1b0StartWordNo", " 0"}, {"AutoRun", " 0"},
        // Only the options dialog writes the read-times index.
        {"OrvendaWordPlayTimes", "<none>"},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(Stored(key), value) << key;
}

TEST(StripSettings, BoundsApplyWhenReading) {
    struct Case {
        const char* key;
        const char* stored;
        // A pointer to the member, so that one table can check different fields of the state.
        int StripState::*field;
        int read;
    };
    // Three kinds of bounds. The play times are a stored index from 0 to 5, read as index + 1; an
    // index outside gives 0. StayTime is moved to the nearer limit, 1000 or 60000. A window
    // position is not moved to a limit but set to 0 when it is negative or past the screen size
    // less 600, which is 12000 - 600 = 11400 across and 9000 - 600 = 8400 down.
    const Case cases[] = {
        {"OrvendaWordPlayTimes", "5", &StripState::WordPlayTimes, 6},
        {"OrvendaWordPlayTimes", "6", &StripState::WordPlayTimes, 0},
        {"OrvendaWordPlayTimes", "-1", &StripState::WordPlayTimes, 0},
        {"OrvendaWordPlayTimes", "0", &StripState::WordPlayTimes, 1},
        {"StayTime", "20", &StripState::StayTime, 1000},  // would tick every 0 ms
        {"StayTime", "99999999", &StripState::StayTime, 60000},
        {"StayTime", " 3000", &StripState::StayTime, 3000},
        {"DefaultFormx", " 11400", &StripState::DefaultFormx, 11400},  // screen width - 600
        {"DefaultFormx", " 11401", &StripState::DefaultFormx, 0},
        {"DefaultFormx", "-15", &StripState::DefaultFormx, 0},
        {"DefaultFormy", " 8400", &StripState::DefaultFormy, 8400},
        {"DefaultFormy", " 8401", &StripState::DefaultFormy, 0},
        {"FontSize", " 30", &StripState::FontSize, 30},  // others as stored
    };
    for (const Case& c : cases) {
        // Several rows write the same key, so each starts from a new installation and not from the
        // value of the row before.
        MakeStripInstallation("settings-bounds");
        Strip().CurBook = "1b0";
        Store(c.key, c.stored);
        LoadStripSettings(kScreen);
        EXPECT_EQ(Strip().*c.field, c.read) << c.key << " \"" << c.stored << "\"";
    }
}

TEST(StripSettings, TheGroupStartIsStoredUnderTheBookOfTheSave) {
    MakeStripInstallation("settings-book");
    Store("1b0StartWordNo", " 7");
    Strip().CurBook = "1b0";
    Strip().GroupWordCount = 14;
    LoadStripSettings(kScreen);
    EXPECT_EQ(Strip().RangeStart, 7);
    // 7 + 14 - 1 = 20: the range spans one group from the stored start.
    EXPECT_EQ(Strip().RangeEnd, 20);
    // The learner moves on and changes the book through the menu.
    Strip().RangeStart = 21;
    // The key is formed when saving, from the book current at that moment. So 21 goes to 1b1, and
    // the 7 of 1b0 is left alone.
    Strip().CurBook = "1b1";
    SaveStripSettings();
    EXPECT_EQ(Stored("1b1StartWordNo"), " 21");
    EXPECT_EQ(Stored("1b0StartWordNo"), " 7");
}

TEST(StripLists, PagesKeepOnlyTheWordsOfTheBook) {
    MakeStripInstallation("lists-pages");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    // Page p starts at word 7 * p, and the book has words 0 to 22. Page 3 would be 21 to 27 and is
    // cut to two words, page 1 gives 7 to 13, together 9. The other two add nothing; 400000000 * 7
    // would not even fit in 32 bits.
    s.ChosenPages = {3, 1, -1, 400000000};  // page 3 holds words 21 and 22 only
    EXPECT_EQ(functions::BuildListByPages(0, 5), 9);
    // The pages follow each other in the order chosen, so words 21 and 22 come before 7.
    EXPECT_EQ(s.DisplayList, Join(Range(21, 22), Range(7, 13)));
    EXPECT_EQ(s.RangeList, s.DisplayList);
    EXPECT_EQ(s.CurPos, -1);
    // The fixture gives word w the degree w % 3. Of the nine words only 8 and 11 leave 2, and the
    // threshold takes the lower bound of the range.
    EXPECT_EQ(functions::BuildListByPages(2, 2), 2);  // degree w % 3
    EXPECT_EQ(s.DisplayList, (std::vector<std::int32_t>{8, 11}));
    EXPECT_EQ(s.DegreeThreshold, 2);
}

TEST(StripLists, UnitsReachingPastTheBookEndAtItsLastWord) {
    MakeStripInstallation("lists-units");
    fixtures::LearnerBook records;
    records.tags = FixtureTags(kFixtureWords);
    // The units are given by first word and length. Unit 3 claims words 20 to 28, but the book
    // ends at 22.
    records.units = {fixtures::make_unit("Unit 1", 0, 10), fixtures::make_unit("Unit 2", 10, 10),
                     fixtures::make_unit("Unit 3", 20, 9)};
    ASSERT_TRUE(fixtures::write_learner_book(fs::current_path().string(), "1b1", records));
    LoadFixtureBook("1b1", "六级词汇");
    StripState& s = Strip();
    // Units are counted from 0. Unit 2 gives 3 words after the cut and unit 0 gives 10, together
    // 13; there is no unit 7, and it is passed over.
    s.ChosenUnits = {2, 0, 7};
    EXPECT_EQ(functions::BuildListByUnits(0, 5), 13);
    EXPECT_EQ(s.DisplayList, Join(Range(20, 22), Range(0, 9)));
    // A rebuild in date mode takes the units, since the book has its unit file.
    s.ChosenPages = {0};
    // Page 0 alone would give 7 words, so the 13 below show that the units were used.
    functions::RebuildDisplayList();
    EXPECT_EQ(s.DisplayList.size(), 13u);
}

TEST(StripLists, ADegreeRangeWithoutWordsWidensAndTheTooltipSaysSo) {
    MakeStripInstallation("lists-widen");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.ChosenPages = {3, 1};
    // The fixture's degrees run from 0 to 2, so the range 4-5 matches no word.
    s.DegreeMin = 4;
    s.DegreeMax = 5;
    functions::RebuildDisplayList();
    // The widening is written back to the state, not just used for this list, and the tooltip
    // shows the new range as well.
    EXPECT_EQ(s.DegreeMin, 0);
    EXPECT_EQ(s.DegreeMax, 5);
    EXPECT_EQ(s.DisplayList, Join(Range(21, 22), Range(7, 13)));
    // The rebuild already points to the first word of the list, which is word 21 because page 3
    // was chosen first.
    EXPECT_EQ(s.CurWordOffset, s.BookIndex[21]);
    EXPECT_EQ(s.PassCount, 0);
    EXPECT_EQ(s.Tooltip, Gbk("用户：tom, 四级词汇,  按日期复习, 陌生程度 0-5, 共9词,当前是第1词"));
}

TEST(StripLists, TheGroupRangeIsCutAtTheBookAndNamedByGroups) {
    MakeStripInstallation("lists-group");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.GroupMode = true;
    // The range 14 to 27 runs past the last word, 22. Of the words 14 to 22 those with w % 3 equal
    // to 1 are 16, 19 and 22.
    s.RangeStart = 14;
    s.RangeEnd = 27;
    s.DegreeMin = 1;
    s.DegreeMax = 1;
    functions::RebuildDisplayList();
    EXPECT_EQ(s.DisplayList, (std::vector<std::int32_t>{16, 19, 22}));
    EXPECT_EQ(s.Tooltip, Gbk("用户：tom, 四级词汇,  第2组到第2组, 陌生程度 1-1, 共3词,当前是第1词"));
    // In group mode an empty range is the callers' to widen.
    s.DegreeMin = 4;
    s.DegreeMax = 5;
    // Unlike the rebuild in date mode, this leaves the range at 4-5 and the list empty. A caller
    // in group mode has to be ready for an empty list.
    functions::RebuildDisplayList();
    EXPECT_TRUE(s.DisplayList.empty());
    EXPECT_EQ(s.DegreeMin, 4);
}

TEST(StripLists, TheDegreeFilterKeepsTheListWhenNothingMatches) {
    MakeStripInstallation("lists-filter");
    LoadFixtureBook("1b0", "四级词汇");
    StripState& s = Strip();
    s.ChosenPages = {0, 1};
    ASSERT_EQ(functions::BuildListByPages(0, 5), 14);
    // Marks in the position and the pass count, to see whether filtering touches them.
    s.CurPos = 5;
    s.PassCount = 3;
    // Returns the number of matches. With 0 the old list stays, so the strip still has words to
    // show.
    EXPECT_EQ(functions::FilterListByDegree(4, 5), 0);
    EXPECT_EQ(s.DisplayList, Range(0, 13));
    EXPECT_EQ(functions::FilterListByDegree(0, 0), 5);
    EXPECT_EQ(s.DisplayList, (std::vector<std::int32_t>{0, 3, 6, 9, 12}));
    // Widening again starts from the list as built, not from the narrowed one.
    EXPECT_EQ(functions::FilterListByDegree(0, 1), 10);
    // The filter changes the list only. As the position is left alone, a shortened list can leave
    // it beyond the last index, which is for the caller to deal with.
    EXPECT_EQ(s.CurPos, 5);
    EXPECT_EQ(s.PassCount, 3);
}

TEST(StripLists, LoadingFailuresAreToldWithTheirMessages) {
    MakeStripInstallation("lists-failures");
    platform::NoticeRecorder notices;
    Strip().CurBook = "gone";
    EXPECT_EQ(functions::LoadBookTagsAndIndex(), -1);
    // A tag file without its book: the index cannot be opened.
    std::string tag_file(caddock::WordTagLayout::kHeaderBytes + 3 * 4, '\0');
    WriteBytes(fs::current_path() / "orphan.tag", tag_file);
    Strip().CurBook = "orphan";
    EXPECT_EQ(functions::LoadBookTagsAndIndex(), -1);
    ASSERT_EQ(notices.notices.size(), 2u);
    EXPECT_EQ(notices.notices[0].text, BookTagsMessages::kTagOpenError);
    // The two failures differ in weight as well as in text: an error for the tags, a warning for
    // the index.
    EXPECT_EQ(notices.notices[0].icon, platform::NoticeIcon::Error);
    EXPECT_EQ(notices.notices[1].text, BookTagsMessages::kIndexOpenError);
    EXPECT_EQ(notices.notices[1].icon, platform::NoticeIcon::Warning);
}

TEST(StripLists, TopmostKeepsTheWindowInPlace) {
    Application();
    QWidget strip;
    strip.setGeometry(40, 30, 300, 60);
    // Qt hides a window when its flags are changed. The function therefore has to show it again
    // and keep its geometry, which the checks below look at in both directions.
    functions::SetTopmost(&strip, true);
    EXPECT_TRUE(strip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.geometry(), QRect(40, 30, 300, 60));
    functions::SetTopmost(&strip, false);
    EXPECT_FALSE(strip.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(strip.geometry(), QRect(40, 30, 300, 60));
}

TEST(StripTask, TaskFileLinesAreTrimmedCutAndCounted) {
    struct Case {
        std::string text;
        const char* book;
        std::string title;
        int count;
    };
    // The count is read from the leading digits, so " 4 words" gives 4 and "many" gives 0; lines
    // that are missing give an empty title and 0. In the fifth row a zero byte ends the book name.
    // Its literal is split so that the following 0 does not join the escape, and the length 10 is
    // given because the text would otherwise end at that byte. Its last line has no line end and
    // still counts.
    const Case cases[] = {
        {"  1b0  \r\n" + Gbk("四级词汇") + " \r\n12\r\n", "1b0", Gbk("四级词汇"), 12},
        {"note3\r\nmine\r\n 4 words\r\n", "note3", "mine", 4},
        {"1b0\r\nt\r\nmany\r\n", "1b0", "t", 0},  // not a number: no task
        {"1b0\r\n", "1b0", "", 0},
        {std::string("1b\0" "0\r\nt\r\n3", 10), "1b", "t", 3},
        {std::string(100, 'x') + "\r\n", "", "", 0},
    };
    for (const Case& c : cases) {
        const StripTask::TaskFile task = StripTask::ParseTaskFile(c.text);
        // The row of 100 letters is checked apart: the name is cut to 89, and the empty fields in
        // its row are not compared.
        if (c.text.size() >= 100) {
            EXPECT_EQ(task.book, std::string(89, 'x'));
            continue;
        }
        EXPECT_EQ(task.book, c.book) << c.text;
        EXPECT_EQ(task.title, c.title) << c.text;
        EXPECT_EQ(task.word_count, c.count) << c.text;
    }
    // Arguments made of blanks count as no command line, also when there are several of them.
    EXPECT_EQ(StripTask::CommandLineOf({"   "}), "");
    EXPECT_EQ(StripTask::CommandLineOf({" ", " "}), "");
    EXPECT_EQ(StripTask::CommandLineOf({"tmpfile\\tmpOrvendaFromKalvo.txt"}), "tmpfile\\tmpOrvendaFromKalvo.txt");
}

TEST(StripTask, TheTaskFileMustLieInsideTheInstallation) {
    // Backslashes separate folders here. The third and fourth names climb above the installation,
    // the next three start at a root or a drive, and the empty name is refused as well.
    const std::pair<const char*, bool> cases[] = {
        {"tmpfile\\tmpOrvendaFromKalvo.txt", true}, {"task.txt", true},       {"..\\task.txt", false},
        {"tmpfile\\..\\..\\task.txt", false},        {"/etc/passwd", false},   {"\\task.txt", false},
        {"C:\\task.txt", false},                     {"", false},
    };
    // Asked before this test has made its installation: the answer depends on the name alone, not
    // on files.
    for (const auto& [name, inside] : cases) EXPECT_EQ(StripTask::StaysInsideInstallation(name), inside) << name;
    const StripInstallation made = MakeStripInstallation("task-outside");
    // A well-formed file does exist at that place, so opened is false because of where it lies,
    // not because it is missing.
    WriteBytes(made.root.parent_path() / "task.txt", "1b0\r\nt\r\n0\r\n");
    EXPECT_FALSE(StripTask::ReadTaskFile(made.root.string(), "..\\task.txt").opened);
    WriteBytes(made.root / "tmpfile" / "task.txt", "1b0\r\nt\r\n0\r\n");
    EXPECT_EQ(StripTask::ReadTaskFile(made.root.string(), "tmpfile\\task.txt").book, "1b0");
}

TEST(StripTask, TaskWordsPastTheBookAreDroppedAndTheCountNeverPassesTheFile) {
    MakeStripInstallation("task-words");
    // The book has words 0 to 22, so 30, -2 and 23 are dropped, the last by just one.
    const std::int32_t words[] = {3, 30, -2, 22, 23};
    ASSERT_EQ(caddock::vcWriteWordsFromKalvoToOrvenda(words, 5), 0);
    // The task file's count, damaged or not, beside a file of five numbers.
    const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
        {"0", {}}, {"3", {3}}, {"5", {3, 22}}, {"6", {3, 22}}, {"2147483647", {3, 22}}, {"-1", {}},
    };
    for (const auto& [count, kept] : cases) {
        // The count goes through the parser as text, so the path from the task file to the word
        // list is tested as a whole.
        const StripTask::TaskFile task = StripTask::ParseTaskFile(std::string("1b0\r\nt\r\n") + count + "\r\n");
        EXPECT_EQ(StripTask::ReadTaskWords(task.word_count, kFixtureWords), kept) << count;
    }
    // Without the file the list is empty whatever count was announced, the largest int included.
    fs::remove(fs::current_path() / "ovtask.dat");
    EXPECT_TRUE(StripTask::ReadTaskWords(2, kFixtureWords).empty());
    EXPECT_TRUE(StripTask::ReadTaskWords(2147483647, kFixtureWords).empty());
}

}  // namespace
