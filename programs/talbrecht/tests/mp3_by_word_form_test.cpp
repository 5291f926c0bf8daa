// The one-MP3-per-word window over a fixture sound library: the files and their
// title tags, the check boxes it reads at load and keeps at a recording, and the
// result notices.
#include <QCheckBox>
#include <QProgressBar>

#include "platform/mp3enc/tests/mp3_test_support.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/talbrecht/mp3_by_word_form.h"
#include "recorder_fixture.h"

namespace {

using namespace recorder_fixture;

// Checks the output folder's text by itself, then drives the real window. The fixture clears the
// settings the window reads and selects the MP3 mode; a test then writes its libraries, calls
// Open, which needs them for the sound indexes, and starts a recording by calling the button's
// handler directly. The notice recorder has to exist before that call to catch the result, and
// files and settings are compared afterwards.
TEST(Mp3ByWordFolder, EndsWithOneSeparator) {
    EXPECT_EQ(Mp3ByWord::OutputFolder("/"), "/") << "a drive root gets no second separator";
    EXPECT_EQ(Mp3ByWord::OutputFolder("/home/ann/out"), "/home/ann/out/");
    EXPECT_EQ(Mp3ByWord::OutputFolder("/home/ann/out/"), "/home/ann/out/");
    // The folder goes in as UTF-8, three bytes for this character, and comes out as GBK, two
    // bytes.
    EXPECT_EQ(Mp3ByWord::OutputFolder("/home/\xE7\xBB\x83"), "/home/\xC1\xB7/");  // 练, as suite text
}

class ByWordWindow : public Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        // The first window test expects the spelling box ticked and the capitals box clear with
        // nothing stored, so values left in these keys would upset it.
        for (const char* key : {"SingleMp3Uppercase", "SingleMp3Spell", "RecordDrive", "RecordPath"})
            platform::settings::remove("talbrecht", "user", key);
        recordmain::RecordMode = recordmain::kModeMp3;
    }
    std::unique_ptr<Mp3ByWordForm> Open() {
        EXPECT_TRUE(recordmain::OpenSoundIndexes());
        auto form = std::make_unique<Mp3ByWordForm>();
        // The unique_ptr owns the window. With delete-on-close left on, closing it would free it a
        // first time and leave the checks after a recording reading a dead object.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        form->dirBack()->SetPath((root_ / "out").string());
        form->show();
        return form;
    }
    // The fallback "(none)" tells a key that was never written from one stored with a value.
    static std::string Setting(const char* key) { return platform::settings::get("talbrecht", "user", key, "(none)"); }
    std::string Contents(const char* name) const {
        std::ifstream in(root_ / "out" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ByWordWindow, OneTitledFilePerWordWithASoundInCapitals) {
    WriteLibraries({"abandon", "pear"}, {"abandon"});
    // Three words are listed but kiwi is in neither library, hence two files and a count of 2 in
    // the notice.
    WriteList({"abandon", Gbk("放弃"), "kiwi", "", "pear", ""}, 3);
    auto form = Open();
    EXPECT_TRUE(form->ckSpellWord()->isChecked());
    EXPECT_FALSE(form->ckUppercase()->isChecked());
    form->ckUppercase()->setChecked(true);
    platform::NoticeRecorder notices;
    form->btStartRecord_click();

    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"ABANDON.mp3", "PEAR.mp3"}));
    const std::string file = Contents("ABANDON.mp3");
    // The ID3v1 tag is the last 128 bytes of the file; a shorter file would make the subtraction
    // below wrap around.
    ASSERT_GT(file.size(), 128u);
    const std::string tag = file.substr(file.size() - 128);
    EXPECT_EQ(tag.substr(0, 3), "TAG");
    // The title field starts at byte 3. The explicit length of 8 keeps the zero byte after the
    // seven letters in the comparison, which shows that the title ends there.
    EXPECT_EQ(tag.substr(3, 8), std::string("ABANDON\0", 8)) << "the title is the word";
    const auto decoded = mp3_test::decode_with_mpg123((root_ / "out" / "ABANDON.mp3").string());
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.rate, 22050);
    EXPECT_EQ(decoded.channels, 1);
    EXPECT_EQ(form->prProgress()->value(), 100);

    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, Gbk("共有 2 个单词被成功录制。"));
    EXPECT_EQ(Setting("SingleMp3Uppercase"), "1");
    EXPECT_EQ(Setting("SingleMp3Spell"), "1");
    EXPECT_EQ(ended_, 1) << "one recording a run";
}

TEST_F(ByWordWindow, OpensWithTheStoredCheckBoxes) {
    struct Case {
        const char *upper_case, *spell;
        bool upper_checked, spell_checked;
    };
    // Zero clears a box, and each of the other values here ticks it: -1 counts like 1 for the
    // capitals, and 2 like 1 for the spelling.
    const Case cases[] = {{"0", "0", false, false}, {"1", "0", true, false}, {"-1", "1", true, true},
                          {"0", "2", false, true}};
    WriteLibraries({"pear"}, {});
    for (const Case& c : cases) {
        platform::settings::save("talbrecht", "user", "SingleMp3Uppercase", c.upper_case);
        platform::settings::save("talbrecht", "user", "SingleMp3Spell", c.spell);
        auto form = Open();
        EXPECT_EQ(form->ckUppercase()->isChecked(), c.upper_checked) << c.upper_case << "|" << c.spell;
        EXPECT_EQ(form->ckSpellWord()->isChecked(), c.spell_checked) << c.upper_case << "|" << c.spell;
        EXPECT_FALSE(form->prProgress()->isVisible());
        // Open opens both indexes in each round, so they are closed before the next one.
        recordmain::CloseSoundIndexes();
    }
}

TEST_F(ByWordWindow, NoWordWithASoundOrNoListIsReportedAndTheBoxesAreKept) {
    struct Case {
        bool list;
        std::string notice;
    };
    const Case cases[] = {{true, Gbk("您要录制的单词本软件的声音库中一个也没有。录制失败。")},
                          {false, Gbk("由于声音库文件打开错误或单词源文件打开错误，录制失败。")}};
    WriteLibraries({"pear"}, {});
    for (const Case& c : cases) {
        // Removed in each round, so the "0" found at the end was written by this round's click and
        // not left over from the round before.
        platform::settings::remove("talbrecht", "user", "SingleMp3Spell");
        if (c.list) WriteList({"kiwi", "", "plum", ""}, 2);
        else fs::remove(root_ / "tmplunportable.txt");
        auto form = Open();
        form->ckSpellWord()->setChecked(false);
        platform::NoticeRecorder notices;
        form->btStartRecord_click();
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, c.notice);
        EXPECT_TRUE(OutputFiles().empty());
        EXPECT_EQ(Setting("SingleMp3Spell"), "0") << "kept whatever the result";
        EXPECT_EQ(Setting("SingleMp3Uppercase"), "0");
    }
}

}  // namespace
