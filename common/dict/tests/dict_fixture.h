// Fixture dictionaries for the tests, written with the dictionary writers into a
// folder below the test's private home.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/list_sink.h"
#include "common/dictwriter/dictwriter.h"

namespace dict_test {

using RecordingList = platform::VectorListSink;

// Empties and recreates the folder, so files left by an earlier run cannot satisfy a test. Two
// tests that pass the same name share one folder and delete each other's files. The result ends in
// a slash because callers append the file name directly.
inline std::string fresh_folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::current_path() / "fixtures" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

// GBK texts used by the fixtures.
inline const std::string kGiveUp = "v. \xB7\xC5\xC6\xFA";          // v. 放弃
inline const std::string kLetGo = "n. \xB7\xC5\xC8\xCE";           // n. 放任
inline const std::string kHowAreYouZh = "\xC4\xE3\xBA\xC3\xC2\xF0\xA3\xBF";  // 你好吗？
inline const std::string kHeSaidNoZh = "\xCB\xFB\xCB\xB5\xB2\xBB\xA1\xA3";   // 他说不。
inline const std::string kStopZh = "\xCD\xA3\xD6\xB9";                       // 停止
inline const std::string kLookAfterZh = "\xD5\xD5\xB9\xCB";                  // 照顾
inline const std::string kTakeOffZh = "\xC6\xF0\xB7\xC9";                    // 起飞
inline const std::string kRootMark = "\xB4\xCA\xB8\xF9";                     // 词根
inline const std::string kBindZh = "\xC0\xA6";                               // 捆
inline const std::string kLeaveZh = "\xC0\xEB\xBF\xAA";                      // 离开

// A word with all seven sections; sections 4 and 5 end without a line break.
inline dictwriter::WordEntry abandon_entry() {
    dictwriter::WordEntry e;
    e.word = "abandon";
    e.grade = 5;
    const std::vector<std::string> meaning{kGiveUp, kLetGo};
    e.sections[0] = dictwriter::meaning_section("E'bAndEn", meaning);
    e.sections[1] = "[E'bAndEn]\r\nto leave behind\r\n\r\n  to give up\r\n";
    // The third field picks the kind of sentence: expected_page in the HTML test gives the true
    // ones a sound6 link with either setting, and the false one a sound5 link only when speech
    // links are on.
    const std::vector<dictwriter::Example> examples{
        {"How are you?", kHowAreYouZh, true},
        {"He said \"no\" & left.", kHeSaidNoZh, false},
        {"Stop?", kStopZh, true},
    };
    e.sections[2] = dictwriter::example_section(examples);
    // The two lines end their English part in different ways: the first at the blank before the
    // Chinese text, the second at the digit and dot of 1.
    e.sections[3] = "look after (sb) " + kLookAfterZh + "\r\ntake off 1." + kTakeOffZh + "\r\n";
    e.sections[4] = "abandoned, abandoning";
    // The line with the root mark is shown as a coloured heading, the line after it indented.
    e.sections[5] = kRootMark + " band " + kBindZh + "\r\nab- " + kLeaveZh;
    const std::vector<std::string> synonyms{"desert", "leave"}, antonyms{"keep"};
    e.sections[6] = dictwriter::related_section(synonyms, antonyms);
    return e;
}

// Fills the meaning section alone, which leaves the other six empty.
inline dictwriter::WordEntry simple_entry(std::string word, std::string pron, std::string meaning, int grade = 1) {
    dictwriter::WordEntry e;
    e.word = std::move(word);
    e.grade = grade;
    const std::vector<std::string> lines{std::move(meaning)};
    e.sections[0] = dictwriter::meaning_section(pron, lines);
    return e;
}

}  // namespace dict_test
