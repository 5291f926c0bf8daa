// A small installation for the selector's tests: a book "1b0" of 24 words (four
// pages, the last of three words) in "<root>/bdclib", and the learner folder
// "<root>/tom.KVR", made current, with the learner's page records of that book.
// Today is a fixed day; each test writes the records it needs (page records,
// or a unit file for the unit selector).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "programs/common/selector/selector_request.h"
#include "programs/common/settings.h"

namespace selector_test {

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

inline constexpr caddock::DaySerial kToday = 45000;  // 2023-03-15
inline constexpr caddock::DaySerial T = kToday;       // short, for the days of crafted records
inline constexpr const char* kBook = "1b0";
inline constexpr const char* kLearner = "tom.KVR";
inline constexpr const char* kResult = "1b0.sel";

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The texts of the notices a recorder caught, in order.
inline std::vector<std::string> Texts(const platform::NoticeRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : recorder.notices) texts.push_back(notice.text);
    return texts;
}

struct Installation {
    fs::path root;
    fs::path learner;

    explicit Installation(const std::string& name, int words = 24) {
        // Inside the test's own home, so that two builds testing at once never meet.
        const char* home = std::getenv("HOME");
        root = fs::path(home ? home : fs::temp_directory_path().c_str()) / "installations" / name;
        fs::remove_all(root);
        learner = root / kLearner;
        fs::create_directories(learner);
        fs::create_directories(root / "bdclib");
        fixtures::write_book((root / "bdclib").string(), kBook, fixtures::numbered_words(words));
        fs::current_path(learner);
        // The settings store outlives a test: no interval key of an earlier one stays.
        platform::settings::remove_section(ProgramSettings::kKalvoApplication, kLearner);
    }
    ~Installation() {
        std::error_code error;
        fs::current_path(root.parent_path(), error);
        fs::remove_all(root, error);
    }

    void WritePages(const std::vector<caddock::PageTag>& pages) const {
        fixtures::LearnerBook records;
        records.pages = pages;
        fixtures::write_learner_book(learner.string(), kBook, records);
    }
    std::string PageBytes() const { return ReadBytes(learner / "1b0.pag"); }
    // The learner's unit file "1b0.dir", the book's units with their records.
    void WriteUnits(const std::vector<caddock::UnitRecord>& units) const {
        fixtures::LearnerBook records;
        records.units = units;
        fixtures::write_learner_book(learner.string(), kBook, records);
    }
    std::string UnitBytes() const { return ReadBytes(learner / "1b0.dir"); }
    bool HasResult() const { return fs::exists(learner / kResult); }
    std::vector<std::int32_t> Result() const {
        const std::string bytes = ReadBytes(learner / kResult);
        std::vector<std::int32_t> values(bytes.size() / 4);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<std::int32_t>(static_cast<unsigned char>(bytes[4 * i]) |
                                                  static_cast<unsigned char>(bytes[4 * i + 1]) << 8 |
                                                  static_cast<unsigned char>(bytes[4 * i + 2]) << 16 |
                                                  static_cast<unsigned char>(bytes[4 * i + 3]) << 24);
        return values;
    }
};

inline SelectorMain::SelectorRequest Request(std::string mode, std::string host,
                                             std::vector<std::string>* messages = nullptr) {
    SelectorMain::SelectorRequest request;
    request.book = kBook;
    request.settings_section = kLearner;
    request.today = kToday;
    request.learned_only = -1;
    request.mode = std::move(mode);
    request.result_file = kResult;
    request.host = std::move(host);
    request.show_message = [messages](std::string_view text) {
        if (messages) messages->emplace_back(text);
    };
    return request;
}

inline caddock::PageTag Unlearned() { return caddock::PageTag{}; }

// A unit of five words from `first_word` with the given head.
inline caddock::UnitRecord Unit(int number, int first_word, const caddock::PageTag& head, int words = 5) {
    caddock::UnitRecord unit = fixtures::make_unit("Unit " + std::to_string(number), first_word, words);
    unit.head = head;
    return unit;
}

}  // namespace selector_test
