// The recording window over a fixture sound library: the checks of the typed
// values, numbered WAV, MP3-CD and free MP3 files, the result notices, and the
// settings it reads at load and keeps after a recording.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>

#include "platform/mp3enc/tests/mp3_test_support.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "recorder_fixture.h"

namespace {

using namespace recorder_fixture;

// Checks the window's input rules as plain functions first, then whole recordings through the
// window. The window tests share one order: libraries and list are written, settings and the
// record mode are set, Open loads the window, Fill types the values and the button's handler is
// called directly. Results are read back as files in the output folder, as notices or modal texts,
// and as stored settings. Input that is refused must leave no file and keep the window open, while
// a recording that fails still stores the settings and ends the window.
TEST(RecordFileInputs, TheFirstComplaintInTheOrderTheyAreChecked) {
    struct Case {
        const char *name, *start, *group;
        bool all_in_one;
        std::string complaint;
    };
    // An empty complaint means the input is accepted, and a single blank counts as nothing typed.
    // The words per file must be filled in even when all words go into one file, but a 0 there is
    // refused only when the words are split.
    const Case cases[] = {
        {"lesson", "1", "20", false, ""},
        {" ", "1", "20", false, Gbk("您还没有输录音文件名")},
        {"lesson", " ", "20", false, Gbk("您还没有输入文件起始序号")},
        {"lesson", "1", "", false, Gbk("您还没有输入每个文件的单词数量")},
        {"lesson", "1", " ", true, Gbk("您还没有输入每个文件的单词数量")},
        {"\xC1\xB7\xCF\xB0", "1", "20", false, Gbk("录音文件名不能是中文的。")},  // 练习
        {"lesson", "0", "20", false, Gbk("文件起始序号应该是大于0的数字")},
        {"lesson", "-2", "20", false, Gbk("文件起始序号应该是大于0的数字")},
        {"lesson", "x", "20", false, Gbk("文件起始序号应该是大于0的数字")},
        // The library divides by the words per file.
        {"lesson", "1", "0", false, Gbk("您还没有输入每个文件的单词数量")},
        {"lesson", "1", "many", false, Gbk("您还没有输入每个文件的单词数量")},
        {"lesson", "1", "0", true, ""},
        // A name names a file of the chosen folder, unless it is a full path.
        {"../lesson", "1", "20", false, Gbk("录音文件名不能包含文件夹。")},
        {"a\\lesson", "1", "20", false, Gbk("录音文件名不能包含文件夹。")},
        {"D:\\cd\\lesson", "1", "20", false, ""},
        {"/tmp/lesson", "1", "20", false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordFile::FirstInputError(c.name, c.start, c.group, c.all_in_one), c.complaint)
            << c.name << "|" << c.start << "|" << c.group;

    // The name is trimmed and joined to the folder by exactly one separator, and the folder's
    // UTF-8 becomes GBK. A name that is a full path drops the folder: "D:\cd\x " with "/home"
    // gives "D:\cd\x".
    EXPECT_EQ(RecordFile::OutputPrefix(" lesson ", "/home/ann/out"), "/home/ann/out/lesson");
    EXPECT_EQ(RecordFile::OutputPrefix("lesson", "/"), "/lesson");
    EXPECT_EQ(RecordFile::OutputPrefix("lesson", "/home/\xE7\xBB\x83/"), "/home/\xC1\xB7/lesson");  // 练
    EXPECT_EQ(RecordFile::OutputPrefix("D:\\cd\\x ", "/home"), "D:\\cd\\x");
}

TEST(RecordFileInputs, PausesAreTakenInSecondsFromZeroToTen) {
    struct Case {
        const char* seconds;
        bool taken;
        int milliseconds;
    };
    // Both ends of the range are allowed, so 10 gives 10000 and 10.001 is already refused. Text
    // that is no number is taken as a pause of 0, not refused.
    const Case cases[] = {{"10", true, 10000}, {"0", true, 0},         {"0.5", true, 500}, {" 2 ", true, 2000},
                          {"10.001", false, 0}, {"-1", false, 0},      {"11", false, 0},   {"x", true, 0}};
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so "0" and "x" pass only if the function really
        // writes the 0.
        std::int32_t milliseconds = -5;
        EXPECT_EQ(RecordFile::PauseMilliseconds(c.seconds, milliseconds), c.taken) << c.seconds;
        if (c.taken) {
            EXPECT_EQ(milliseconds, c.milliseconds) << c.seconds;
        }
    }
    // The way back from stored milliseconds to the text in the box; whole seconds are shown
    // without decimals.
    EXPECT_EQ(RecordFile::PauseSecondsText(1000), "1");
    EXPECT_EQ(RecordFile::PauseSecondsText(500), "0.5");
}

// Removes the ten settings the window uses, so a check for "(none)" means that this test's
// recording did not write the key. The tests that need an MP3 mode set it themselves before they
// call Open.
class RecordingWindow : public Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        for (const char* key : {"RecordDrive", "RecordPath", "FileGapBetweenWords", "FileGapInWord", "FileEReadTimes",
                                "FileCReadMode", "FileSpellMode", "EnglishFirst", "GroupWordNum", "AllInOne"})
            platform::settings::remove("talbrecht", "user", key);
    }
    // Seven words with sounds, one without.
    void SevenWords() {
        WriteLibraries({"apple", "pear", "plum", "fig", "lime", "kiwi", "date"}, {"apple", "pear"});
        WriteList({"apple", "pear", "plum", "fig", "lime", "kiwi", "date"}, 7);
    }
    std::unique_ptr<RecordFileForm> Open() {
        // The indexes are opened from the library files on disk, so a test must have written them
        // before it calls Open.
        EXPECT_TRUE(recordmain::OpenSoundIndexes());
        auto form = std::make_unique<RecordFileForm>();
        // The unique_ptr frees the window; delete-on-close would free it as well and break the
        // checks made on it after a recording.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->dirBack()->SetPath((root_ / "out").string());
        form->show();
        return form;
    }
    static void Fill(RecordFileForm& form, const char* name, const char* start, bool all_in_one, const char* group) {
        form.teFileName()->setText(QString::fromUtf8(name));
        form.teStartNo()->setText(start);
        // Button 0 puts all words into one file and button 1 splits them by the number in the
        // group box.
        form.rbSplitFile(all_in_one ? 0 : 1)->setChecked(true);
        form.teGroup()->setText(group);
    }
    static std::string Setting(const char* key) { return platform::settings::get("talbrecht", "user", key, "(none)"); }
};

TEST_F(RecordingWindow, LoadsTheStoredSettingsAndShowsTheFolderFreeSpace) {
    // All of these are stored before Open because the window reads them only while it loads. Gaps
    // are stored in milliseconds and shown in seconds, so 500 appears as 0.5.
    platform::settings::save("talbrecht", "user", "FileGapInWord", "500");
    platform::settings::save("talbrecht", "user", "FileEReadTimes", "9");
    platform::settings::save("talbrecht", "user", "FileCReadMode", "2");
    platform::settings::save("talbrecht", "user", "FileSpellMode", "0");
    platform::settings::save("talbrecht", "user", "AllInOne", "-1");
    platform::settings::save("talbrecht", "user", "RecordDrive", "c:");
    // The path is stored as suite text; the check on dirBack below expects the native path back.
    platform::settings::save("talbrecht", "user", "RecordPath", platform::to_suite_path((root_ / "out").string()));
    WriteLibraries({"apple"}, {});
    auto form = Open();
    // Nothing was stored for this gap, so the box shows the default of one second.
    EXPECT_EQ(form->teGapBetweenWords()->text(), "1");
    EXPECT_EQ(form->teGapInWord()->text(), "0.5");
    EXPECT_EQ(form->cbEReadTimes()->count(), 5);
    // The list has five entries, at positions 0 to 4, so the stored 9 fits none of them.
    EXPECT_EQ(form->cbEReadTimes()->currentIndex(), 1) << "a position out of the list reads as the default";
    EXPECT_TRUE(form->rbCReadTimes(2)->isChecked());
    EXPECT_TRUE(form->rbSpellTimes(0)->isChecked());
    EXPECT_FALSE(form->rbCReadTimes(1)->isChecked()) << "each row of options is a group of its own";
    EXPECT_TRUE(form->rbSplitFile(0)->isChecked());
    EXPECT_FALSE(form->teGroup()->isEnabled());
    EXPECT_EQ(form->teGroup()->text(), "20");
    EXPECT_EQ(form->dirBack()->Path(), (root_ / "out").string());
    EXPECT_FALSE(form->prProgress()->isVisible());
    // The amount depends on the machine's disk, so only the text before it and the unit after it
    // are compared.
    const QString free_space = form->lbFreeSpace()->text();
    EXPECT_TRUE(free_space.startsWith(QString::fromUtf8("c:盘空余磁盘空间："))) << free_space.toStdString();
    EXPECT_TRUE(free_space.endsWith("M"));
    // click() emits the clicked signal, which setChecked does not, so this takes the same route as
    // a user's choice.
    form->rbSplitFile(1)->click();
    EXPECT_TRUE(form->teGroup()->isEnabled());
}

TEST_F(RecordingWindow, AllWordsInOneWavFileFromTheFirstNumber) {
    SevenWords();
    auto form = Open();
    // A folder of a Chinese name is written to as it is named on disk.
    const fs::path folder = root_ / "out" / "\xE7\xBB\x83\xE4\xB9\xA0";  // 练习
    fs::create_directories(folder);
    form->dirBack()->SetPath(folder.string());
    // The start number 3 becomes 003 in the file name, and the 20 words per file play no part when
    // all words go into one file.
    Fill(*form, "lesson", "3", true, "20");
    // The result of this mode appears in a modal box, so the click runs inside ModalTexts, which
    // hands back the texts for the checks below.
    const auto texts = ModalTexts([&] { form->btStartRecord_click(); });
    // Only the new folder is listed in the output folder, so the recording left nothing beside it.
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"\xE7\xBB\x83\xE4\xB9\xA0"}));
    EXPECT_TRUE(fs::is_regular_file(folder / "lesson003.wav"));
    // The library drew its progress and status on the window while it ran.
    EXPECT_EQ(form->prProgress()->maximum(), 100);
    EXPECT_EQ(form->prProgress()->value(), 100);
    EXPECT_FALSE(form->prProgress()->isVisible());
    EXPECT_FALSE(form->piProgress()->pixmap().isNull());
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file((folder / "lesson003.wav").string(), format, samples));
    EXPECT_EQ(format.samples_per_sec, 44100u);
    EXPECT_EQ(format.bits_per_sample, 16);
    EXPECT_EQ(format.channels, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(std::string(RecorderMessages::kNoticeTitle)), std::string::npos);
    EXPECT_NE(texts[0].find(Gbk("录音文件制作完毕，共录制7词。然后您需要用光盘刻录软件")), std::string::npos);
    EXPECT_NE(texts[0].find(Gbk("只要这些文件能够用播放软件进行播放")), std::string::npos);
    EXPECT_EQ(texts[0].find("Windows"), std::string::npos);
    EXPECT_EQ(ended_, 1) << "the window serves one recording";
    EXPECT_EQ(Setting("AllInOne"), "-1");
    // The group box held 20, but the number is not stored when all words go into one file; the
    // split recording in the next test does store its 3.
    EXPECT_EQ(Setting("GroupWordNum"), "(none)");
    EXPECT_EQ(Setting("RecordPath"), platform::to_suite_path(folder.string()));
}

TEST_F(RecordingWindow, EveryThreeWordsAsMp3CdFilesLeaveNoWav) {
    SevenWords();
    recordmain::RecordMode = recordmain::kModeMp3Cd;
    auto form = Open();
    Fill(*form, "lesson", "1", false, "3");
    const auto texts = ModalTexts([&] { form->btStartRecord_click(); });
    // Seven words at three per file make files of 3, 3 and 1 words. The exact list would also fail
    // if a WAV file were left behind.
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"lesson001.mp3", "lesson002.mp3", "lesson003.mp3"}));
    const auto decoded = mp3_test::decode_with_mpg123((root_ / "out" / "lesson001.mp3").string());
    ASSERT_TRUE(decoded.ok);
    // The MP3 CD files are 44100 Hz stereo, while the free MP3 mode in the next test gives 22050
    // Hz mono.
    EXPECT_EQ(decoded.rate, 44100);
    EXPECT_EQ(decoded.channels, 2);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(Gbk("录音文件制作完毕，共录制7词。刻录mp3光盘的方法")), std::string::npos);
    EXPECT_NE(texts[0].find(Gbk("能够用播放软件进行播放")), std::string::npos);
    EXPECT_EQ(Setting("GroupWordNum"), "3");
    EXPECT_EQ(Setting("AllInOne"), "0");
}

TEST_F(RecordingWindow, FreeMp3FilesAreMonoAt22kAndTheReadingsAreKept) {
    WriteLibraries({"apple", "pear"}, {"apple"});
    WriteList({"apple", Gbk("苹果"), "pear", ""}, 2);
    recordmain::RecordMode = recordmain::kModeMp3;
    auto form = Open();
    // One word per file, so the two words give two numbered files.
    Fill(*form, "words", "1", false, "1");
    form->cbEReadTimes()->setCurrentIndex(1);
    form->rbCReadTimes(2)->setChecked(true);
    form->rbSpellTimes(0)->setChecked(true);
    // 10 is the longest pause allowed and is stored as 10000; the 0.25 below is stored as 250.
    form->teGapBetweenWords()->setText("10");
    form->teGapInWord()->setText("0.25");
    platform::NoticeRecorder notices;
    form->btStartRecord_click();
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"words001.mp3", "words002.mp3"}));
    for (const char* name : {"words001.mp3", "words002.mp3"}) {
        const auto decoded = mp3_test::decode_with_mpg123((root_ / "out" / name).string());
        ASSERT_TRUE(decoded.ok) << name;
        EXPECT_EQ(decoded.rate, 22050);
        EXPECT_EQ(decoded.channels, 1);
    }
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("单词录制成功，共录制2词。"));
    EXPECT_EQ(Setting("FileGapBetweenWords"), "10000");
    EXPECT_EQ(Setting("FileGapInWord"), "250");
    // The stored value is the position in the drop-down list, set to 1 above, and not a number of
    // readings.
    EXPECT_EQ(Setting("FileEReadTimes"), "1");
    EXPECT_EQ(Setting("FileCReadMode"), "2");
    EXPECT_EQ(Setting("FileSpellMode"), "0");
    EXPECT_EQ(Setting("EnglishFirst"), "-1");
}

TEST_F(RecordingWindow, APauseOutOfRangeIsRefusedWithItsTextSelected) {
    SevenWords();
    auto form = Open();
    Fill(*form, "lesson", "1", true, "20");
    struct Case {
        // The cases point at boxes of the one open window, so the form must outlive the table and
        // every round uses the same window.
        QLineEdit* box;
        const char* text;
        std::string complaint;
    };
    const Case cases[] = {
        {form->teGapBetweenWords(), "10.001", Gbk("单词之间间隔应该为 0 到 10秒之间")},
        {form->teGapBetweenWords(), "-1", Gbk("单词之间间隔应该为 0 到 10秒之间")},
        {form->teGapInWord(), "10.001", Gbk("单词和解释之间间隔应该为 0 到 10 秒之间")},
    };
    for (const Case& c : cases) {
        // Both boxes go back to a valid value in each round, so the complaint can come only from
        // the box under test.
        form->teGapBetweenWords()->setText("1");
        form->teGapInWord()->setText("1");
        c.box->setText(c.text);
        platform::NoticeRecorder notices;
        form->btStartRecord_click();
        ASSERT_EQ(notices.notices.size(), 1u) << c.text;
        EXPECT_EQ(notices.notices[0].text, c.complaint);
        EXPECT_EQ(c.box->selectedText(), c.text);
        // The form's focusWidget names the child that was given the focus even if the window is
        // not the active one, so the check does not depend on the desktop.
        EXPECT_EQ(form->focusWidget(), c.box);
        EXPECT_TRUE(OutputFiles().empty());
        EXPECT_EQ(ended_, 0) << "the window stays open";
    }
    // A refused name leaves the window and the settings as they were.
    form->teGapBetweenWords()->setText("1");
    form->teGapInWord()->setText("1");
    form->teFileName()->setText(QString::fromUtf8("练习"));
    platform::NoticeRecorder notices;
    form->btStartRecord_click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("录音文件名不能是中文的。"));
    // Both pauses are valid this time, yet neither the first gap nor a file is written, because
    // the refused name stops the recording before anything is stored.
    EXPECT_EQ(Setting("FileGapBetweenWords"), "(none)");
    EXPECT_TRUE(OutputFiles().empty());
}

TEST_F(RecordingWindow, NoSoundOrNoListIsReportedAndTheSettingsAreSavedAllTheSame) {
    WriteLibraries({"apple"}, {});
    // Neither listed word is in the library, which holds only apple, so the list can be read but
    // yields nothing to record.
    WriteList({"zebra", "yak"}, 2);
    {
        // The enclosing block destroys the first window and its notice recorder before the second
        // window is opened.
        auto form = Open();
        Fill(*form, "lesson", "1", false, "5");
        form->teGapBetweenWords()->setText("2");
        platform::NoticeRecorder notices;
        form->btStartRecord_click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, Gbk("所有单词都没有真人发音，无法生成录音文件。"));
        // The failed recording still stores what was typed, 2 seconds as 2000.
        EXPECT_EQ(Setting("FileGapBetweenWords"), "2000");
        EXPECT_EQ(Setting("GroupWordNum"), "5");
        // A recording that fails ends the window like one that succeeds; only refused input keeps
        // it open.
        EXPECT_EQ(ended_, 1);
    }
    // The library stays as it was and only the list is removed, so the notice changes from words
    // without a sound to files that cannot be opened.
    fs::remove(root_ / "tmplunportable.txt");
    auto form = Open();
    Fill(*form, "lesson", "1", true, "5");
    platform::NoticeRecorder notices;
    form->btStartRecord_click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("由于声音库文件打开错误或单词源文件打开错误，录制失败。"));
}

}  // namespace
