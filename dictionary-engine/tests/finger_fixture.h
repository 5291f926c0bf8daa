// A small main dictionary and Chinese-English dictionary in the test's folder,
// open for the finger look-ups, with the library's per-process state reset and a
// recording canvas (8 pixels a byte, 16 a line) as the screen's.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/dict/dictionary.h"
#include "common/dictwriter/dictwriter.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_content.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/tests/engine_fixture.h"
#include "platform/ui/recording_canvas.h"

namespace ombrel_test {

// GBK characters: 中 国 人 民 银 行
inline const std::string kZhong = "\xd6\xd0", kGuo = "\xb9\xfa", kRen = "\xc8\xcb", kMin = "\xc3\xf1",
                         kYin = "\xd2\xf8", kHang = "\xd0\xd0";

// Section 0 combines the pronunciation with the meaning as a single line; section 1 takes the
// English text as given and stays empty by default.
inline dictwriter::WordEntry word_entry(std::string word, int grade, std::string pron, std::string meaning,
                                        std::string english = {}) {
    dictwriter::WordEntry entry;
    entry.word = std::move(word);
    entry.grade = grade;
    const std::vector<std::string> lines{std::move(meaning)};
    entry.sections[0] = dictwriter::meaning_section(pron, lines);
    entry.sections[1] = std::move(english);
    return entry;
}

// Tests call open_words and open_chinese for the dictionaries they need, since SetUp opens
// neither. Teardown closes both in any case.
class FingerFolder : public EngineFolder {
protected:
    void SetUp() override {
        EngineFolder::SetUp();
        ombrel::reset_frame_state();
        // The screen keeps a plain pointer to this fixture's canvas, so the earlier one is
        // remembered and must be put back before the fixture is destroyed.
        previous_canvas_ = ombrel::set_screen_canvas(&canvas_);
    }
    // Undoes the setup in reverse: the canvas is detached first, the dictionaries are closed and
    // the state reset, and the folder is left last.
    void TearDown() override {
        ombrel::set_screen_canvas(previous_canvas_);
        brambix::vcCmCloseDict(dict_);
        ombrel::vcCloseSorvce();
        ombrel::reset_frame_state();
        EngineFolder::TearDown();
    }

    // Writes the main dictionary and opens it into dict_, passing text_ by address. Success is 1
    // here, whereas vcOpenSorvce reports it as 0.
    void open_words(std::vector<dictwriter::WordEntry> entries) {
        std::string error;
        ASSERT_TRUE(dictwriter::write_word_dictionary("dictlib/sorvec.idx", "dictlib/sorvec.lib", std::move(entries),
                                                      error))
            << error;
        ASSERT_EQ(brambix::vcCmOpenDictDirect(dict_, "dictlib/sorvec.idx", "dictlib/sorvec.lib", &text_), 1);
    }
    // The opened dictionary belongs to the process rather than to a member, so look-ups reach it
    // without a handle.
    void open_chinese(std::vector<ombrelwriter::ChineseEntry> entries) {
        std::string error;
        ASSERT_TRUE(ombrelwriter::write_chinese_english("dictlib/sorvce.idx", "dictlib/sorvce.lib",
                                                        std::move(entries), error))
            << error;
        ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    }

    platform::RecordingCanvas canvas_;
    platform::Canvas* previous_canvas_ = nullptr;
    brambix::DictObject dict_;
    std::string text_;
};

}  // namespace ombrel_test
