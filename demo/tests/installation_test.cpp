// Builds fixture installations (and one from a small ECDICT file) and opens
// what they hold with the suite's own readers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/dict/dictionary.h"
#include "common/dict/ec_dict.h"
#include "common/dict/mean_lib.h"
#include "common/news/news.h"
#include "common/sound/word_sound.h"
#include "common/system/desktop_open.h"
#include "demo/book_files.h"
#include "demo/books.h"
#include "demo/dictionaries.h"
#include "demo/documents.h"
#include "demo/installation.h"
#include "demo/source.h"
#include "programs/common/tips_form.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/unit_file.h"
#include "platform/audio/wav.h"
#include "platform/files/files.h"
#include "platform/phonetic/phonetic.h"
#include "platform/settings/settings.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary so that CR LF and GBK bytes arrive unchanged. A file that cannot be opened gives
// an empty string, which is why the letter sounds are checked to exist before two copies are
// compared.
std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each test builds into its own folder under root_, so the tests do not disturb each other's
// files. build() runs the whole builder on a fixture of N words, and check_books() then reads the
// books back as a learner's program would.
class DemoInstallation : public ::testing::Test {
protected:
    demo::BuildSummary build(const std::string& folder, int words) {
        demo::BuildOptions options;
        options.target = folder;
        options.fixture_words = words;
        // getenv gives null for an unset variable, and a std::string must not be assigned from
        // null, so that case becomes an empty string.
        const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
        options.skin = skin ? skin : "";
        const char* fonts = std::getenv("KALVO_FONTS_DIR");
        options.fonts = fonts ? fonts : "";
        demo::BuildSummary summary;
        std::string error;
        // A fatal ASSERT returns without a value and so cannot be used in a function that returns
        // one; a failed build is reported here and the summary is returned all the same.
        EXPECT_TRUE(demo::build_installation(options, summary, error)) << error;
        return summary;
    }

    // Every catalogue book through the learning-data library, from a learner
    // folder as the programs read them: the words the builder chose, in its order.
    static void check_books(const fs::path& folder, const std::string& pron, int fixture_words) {
        // The library finds the books by paths such as "..\bdclib", so the current folder has to
        // be one level below the installation.
        fs::create_directories(folder / "reader.KVR");
        std::error_code error;
        const std::string previous = platform::current_folder(error);
        ASSERT_TRUE(platform::change_folder((folder / "reader.KVR").string(), error));
        // Makes the builder's choice again from the same fixture and catalogue. The chosen books
        // point into source.words, so source has to stay alive through the loop.
        const demo::WordSource source = demo::fixture_source(fixture_words);
        const std::vector<demo::ChosenBook> chosen = demo::choose_books(demo::standard_catalogue(), source.words);
        for (const demo::ChosenBook& book : chosen) {
            const std::string& id = book.id;
            // The third word is looked up below, so a shorter book would run past the end of its
            // list.
            ASSERT_GE(book.words.size(), 3u) << id;
            ASSERT_EQ(caddock::vcOpenBookIdxAndReturnNum(id), static_cast<int>(book.words.size())) << id;
            std::vector<std::int32_t> index;
            // The index gives, for each word in book order, the position that the library's
            // getters take. It is read in full and closed before the library itself is opened.
            ASSERT_EQ(caddock::vcReadBookIndex(index), 0);
            caddock::vcCloseBookIdx();
            ASSERT_GT(caddock::vcOpenBookLib(id), 0) << id;
            std::string text;
            const std::size_t third = 2;
            const std::string word = book.words[third]->word;
            caddock::vcGetEnglishWordFromBook(index[third], text);
            EXPECT_EQ(text, word) << id;
            caddock::vcGetPronFromBook(index[third], text);
            EXPECT_EQ(text, "[" + pron + "]");
            caddock::vcGetExplainFromBook(index[third], text);
            // Drops "word" and the leading zeros, because the fixture numbers its glosses plainly:
            // "word00004" gives "4".
            const std::string number = std::to_string(std::stoi(word.substr(4)));
            // The entry's two gloss lines come back as one, joined by a blank, which is how a book
            // stores its explanation.
            EXPECT_EQ(text, "n. \xB4\xCA" + number + " v. \xCB\xB5" + number);  // n. 词N v. 说N
            caddock::vcCloseBookLib();
        }
        // The unit book: units of 40 words, so one unit holds all of its words.
        std::vector<caddock::UnitRecord> units;
        ASSERT_EQ(caddock::vcReadAllBookUnits("..\\bdclib\\1b0.dir", units), 1);
        EXPECT_EQ(units[0].first_word, 0);
        EXPECT_EQ(units[0].word_count, static_cast<int>(chosen.front().words.size()));
        EXPECT_EQ(caddock::vcIfBookLearnedByUnit("..\\bdclib\\1b0.dir"), 0);
        // The first book of the second class has no unit file, unlike 1b0.
        EXPECT_FALSE(fs::exists(folder / "bdclib" / "2b0.dir"));
        // root_ is worked out from the current folder whenever a test's fixture object is made, so
        // staying in the learner folder would move the next test's installations.
        ASSERT_TRUE(platform::change_folder(previous, error));
    }

    const fs::path root_ = fs::current_path() / "installations";
};

// Opens nearly each kind of file in one installation of 25 words. "word00025" is the last word and
// must be found where it is looked up, while "word00026" is one past the end and must be missing.
TEST_F(DemoInstallation, FixtureOpensWithTheSuitesReaders) {
    const fs::path folder = root_ / "fixture";
    fs::remove_all(folder);
    const demo::BuildSummary summary = build(folder.string(), 25);
    EXPECT_EQ(summary.books, 9);
    EXPECT_EQ(summary.book_words, 25);
    EXPECT_EQ(summary.dictionary_words, 25);
    // A phrase is made for words whose number ends in 1, here 1, 11 and 21.
    EXPECT_EQ(summary.expressions, 3);
    EXPECT_EQ(summary.interface_sounds, 9);
    // Two files for each of the 26 letters and one for the blank make 53.
    EXPECT_EQ(summary.letter_sounds, 53);
    EXPECT_EQ(summary.browse_letter_sounds, 53);
    for (const char* letter : {"a1.wav", "z2.wav", "blank.wav"}) {
        EXPECT_TRUE(fs::is_regular_file(folder / "spellsnd" / letter)) << letter;
        // The same letter sounds go into two folders, and the copies must match byte for byte.
        EXPECT_EQ(read_all(folder / "sound" / letter), read_all(folder / "spellsnd" / letter)) << letter;
    }
    EXPECT_EQ(summary.skipped, 0);
    // The window kit's skin, with its fixed GIF pictures.
    EXPECT_GT(summary.skin_pictures, 0);
    EXPECT_TRUE(fs::is_regular_file(folder / "kalvointerface" / "common" / "checkbox.gif"));
    EXPECT_EQ(read_all(folder / "kalvointerface" / "common" / "radio-s.gif").substr(0, 3), "GIF");

    EXPECT_EQ(read_all(folder / "bookindex.txt"), demo::catalogue_text(demo::standard_catalogue()));

    // The expected code comes from the same mapper and the same IPA as the fixture's words. The
    // readers put the square brackets around it.
    const std::string pron = platform::codes_from_ipa("w\xC9\x9C:d").text;
    check_books(folder, pron, 25);
    std::string text;
    brambix::DictObject dict;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, (folder / demo::kWordDictIndex).string(),
                                          (folder / demo::kWordDictExplain).string(), &text),
              1);
    // A word that is found gives 21 here, and one that is not gives -1.
    EXPECT_EQ(brambix::vcCmSearchWord(dict, "word00007"), 21);
    std::string meaning, found_pron;
    EXPECT_GT(brambix::vcCmGetDictMeanAndPron(dict, "word00007", &meaning, &found_pron), 0);
    EXPECT_EQ(found_pron, "[" + pron + "]");
    // The 7 stands in a literal of its own because the hex escape before it would take it in as a
    // digit.
    EXPECT_NE(meaning.find("\xB4\xCA" "7"), std::string::npos);  // 词7
    // The phrase "word00011 off" shows in its first word's phrase section.
    ASSERT_EQ(brambix::vcCmSearchWord(dict, "word00011"), 21);
    std::string phrases;
    EXPECT_GT(brambix::vcCmGetADetail(dict, phrases, 3), 0);
    EXPECT_EQ(phrases, "word00011 off \xC0\xEB\xBF\xAA" "11\r\n");  // 离开11
    EXPECT_EQ(brambix::vcCmSearchWord(dict, "word00026"), -1);
    brambix::vcCmCloseDict(dict);

    brambix::DictObject card_dict;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(card_dict, (folder / demo::kCardWordDictIndex).string(),
                                          (folder / demo::kCardWordDictExplain).string(), &text),
              1);
    EXPECT_EQ(brambix::vcCmSearchWord(card_dict, "word00025"), 21);
    brambix::vcCmCloseDict(card_dict);

    brambix::ExpDictObject exp;
    brambix::vcInitExpDictObject(exp, (folder / demo::kExpDictIndex).string(),
                                 (folder / demo::kExpDictExplain).string(), &text);
    // Success is 0 here but 1 for vcCmOpenDictDirect and vcCmOpenMeanLib, so the checks cannot be
    // copied from one to another.
    ASSERT_EQ(brambix::vcCmOpenExpDict(exp), 0);
    std::string expression = "word00011 off";
    EXPECT_EQ(brambix::vcCmSearchExp(exp, expression), 1);
    brambix::vcCmCloseExpDict(exp);

    for (const char* library : {demo::kSampleMeanLib, demo::kCardMeanLib}) {
        brambix::MeanLibObj lib;
        ASSERT_EQ(brambix::vcCmOpenMeanLib(lib, (folder / library).string()), 1) << library;
        EXPECT_GT(brambix::vcCmGetMeanLibMeanAndPron(lib, "word00003", meaning, found_pron), 0);
        EXPECT_EQ(found_pron, "[" + pron + "]");
        brambix::vcCmCloseMeanLib(lib);
    }

    // The result is a handle of 1 or more, which the search and the close both need.
    const int ec = brambix::vcEcDict_Open((folder / demo::kEcDictIndex).string(), (folder / demo::kEcDictExplain).string());
    ASSERT_GE(ec, 1);
    EXPECT_EQ(brambix::vcEcDict_Search(ec, "word00001", 0, 0), 1);
    brambix::vcEcDict_Close(ec);

    // Word and meaning sounds through the library's extraction; the sentence
    // library exists and is empty.
    const std::string sound_folder = (folder / "snd").string() + "/";
    // The name goes in without an ending; the extraction adds ".wav" itself.
    const std::string extracted = (root_ / "extracted").string();
    // The second word is in capitals to show that the lookup ignores case.
    for (const char* word : {"word00001", "WORD00025"}) {
        // Without this, the file of the previous word could pass for the one being extracted.
        fs::remove(extracted + ".wav");
        EXPECT_EQ(brambix::vcMakeWordSndFile(word, sound_folder, "kalvonewsnd.idx", extracted), 1) << word;
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        EXPECT_TRUE(platform::read_wav_file(extracted + ".wav", format, samples)) << word;
        EXPECT_GT(samples.size(), 0u);
    }
    EXPECT_EQ(brambix::vcMakeWordSndFile("word00026", sound_folder, "kalvonewsnd.idx", extracted), 0);
    // Meanings are spoken for the first book's words: those of the school lists, not word00003.
    EXPECT_EQ(brambix::vcMakeWordSndFile("word00004", sound_folder, "kalvocsnd.idx", extracted), 1);
    // 3 is a multiple of three, and the fixture leaves those words off the school lists; 4 is on
    // them.
    EXPECT_EQ(brambix::vcMakeWordSndFile("word00003", sound_folder, "kalvocsnd.idx", extracted), 0);
    EXPECT_EQ(summary.sounds, 25);
    // Of the 25 words, 8 are multiples of three and fall out, which leaves 17.
    EXPECT_EQ(summary.meaning_sounds, 17);
    EXPECT_TRUE(fs::is_regular_file(folder / "SentenceSnd" / "kalvo7ssnd.idx"));
    // The fixture has no sentences to speak, yet the index must be there, with no bytes in it.
    EXPECT_EQ(fs::file_size(folder / "SentenceSnd" / "kalvo7ssnd.idx"), 0u);

    for (const char* sound : {"ButtonEnter", "ButtonDown", "ButtonUp", "right", "Wrong", "fire", "Explode", "Miss",
                              "Order"}) {
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        EXPECT_TRUE(platform::read_wav_file((folder / "sound" / (std::string(sound) + ".wav")).string(), format, samples))
            << sound;
        EXPECT_GT(samples.size(), 0u) << sound;
    }

    // The recording template: 22,050 Hz, 16 bits, mono.
    platform::WavPcmFormat recording;
    std::vector<std::uint8_t> none;
    ASSERT_TRUE(platform::read_wav_file((folder / "md22k16bit.wav").string(), recording, none));
    EXPECT_EQ(recording.samples_per_sec, 22050u);
    EXPECT_EQ(recording.bits_per_sample, 16);
    EXPECT_EQ(recording.channels, 1);

    // file_size throws when a file is missing, so absence fails the test just as an empty file
    // does.
    for (const char* picture : {"tmpfile/cy_title.jpg", "tmpfile/xg_title.jpg", "tmpfile/sound5.jpg",
                                "tmpfile/sound6.jpg", "tmpfile/icon.bmp", "tmpfile/savesample.jpg", "savesample.jpg",
                                "splash.jpg", "NULL.htm", "font/pron.fon", "font/qvxlunprn.ttf", "LICENSE-ECDICT.txt", "tip_ReviewForm.txt", "tip_ombrel.txt"})
        EXPECT_GT(fs::file_size(folder / picture), 0u) << picture;
    // The tips viewer shows every line of a tips file, so none may be blank.
    for (const char* tips : {"tip_ReviewForm.txt", "tip_NewWords.txt", "tip_UnitNewWords.txt", "tip_BrowseForm.txt",
                             "tip_ombrel.txt", "tip_orvenda.txt"}) {
        // The viewer's own splitter decides what a line is, so the check sees the lines as a
        // learner would.
        const std::vector<std::string> lines = qvxtipsbas::TipLines(read_all(folder / tips));
        EXPECT_FALSE(lines.empty()) << tips;
        for (const std::string& line : lines) EXPECT_NE(line, "") << tips;
    }
    // Help pages where the help opener looks for them, and the news list as the
    // library counts it (every message new until one is viewed).
    ::setenv("KALVO_HOME", folder.c_str(), 1);
    for (const std::string& page : demo::help_page_names())
        EXPECT_NE(brambix::desktop_detail::help_page_path("..\\kalvo7.chm::htmlsrc/" + page), "") << page;
    // An unknown page must give an empty path; otherwise the checks above would prove nothing.
    EXPECT_EQ(brambix::desktop_detail::help_page_path("kalvo7.chm::htmlsrc/NoSuchPage.htm"), "");
    EXPECT_NE(brambix::desktop_detail::help_page_path("..\\kalvo7.chm"), "") << "the help file alone";
    EXPECT_EQ(brambix::vcIfNewMsgExist(nullptr), 2);
    for (const char* empty_folder : {"usersnd", "fqinterface", "ombrelinterface"})
        EXPECT_TRUE(fs::is_directory(folder / empty_folder)) << empty_folder;


    // The build leaves the settings of both programs pointing at the folder just made, with a
    // closing slash that the path itself does not have.
    EXPECT_EQ(platform::settings::get("kalvo7", "User", "InstallPath", ""), folder.string() + "/");
    EXPECT_EQ(platform::settings::get("Ferranquist", "User", "InstallPath", ""), folder.string() + "/");

    // The card program's tips and word lists: words with meanings, words alone, and both.
    EXPECT_FALSE(read_all(folder / "ferranquisttip.txt").empty());
    for (const char* page : {"SelectFileForm.htm", "SelectWordForm.htm"})
        EXPECT_NE(brambix::desktop_detail::help_page_path(std::string("kalvo7.chm::htmlsrc/") + page), "") << page;
    // The escapes are the UTF-8 bytes of 词库.
    const fs::path lists = folder / "Ferranquist\xE8\xAF\x8D\xE5\xBA\x93";
    const auto has_meanings = [](const std::string& text) {
        // Chinese text has bytes of 0x80 and above, and plain English has none. The cast matters
        // because char may be signed, and such bytes would then be negative and never pass.
        return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    };
    const std::string with = read_all(lists / "\xE5\xB8\xB8\xE7\x94\xA8\xE8\xAF\x8D.txt");  // 常用词.txt
    const std::string without = read_all(lists / "words-only.txt");
    EXPECT_TRUE(has_meanings(with));
    // An empty file would also have no meanings in it, so the next check needs this one.
    EXPECT_FALSE(without.empty());
    EXPECT_FALSE(has_meanings(without));
    EXPECT_TRUE(has_meanings(read_all(lists / "mixed.txt")));
}

// Builds the same folder with 10, 12 and again 10 words. A rebuild has to replace the
// installation's own files, leave the learner's alone, and depend on nothing but its input.
TEST_F(DemoInstallation, RebuildKeepsLearnerFoldersAndGivesTheSameFiles) {
    const fs::path folder = root_ / "rebuilt";
    fs::remove_all(folder);
    build(folder.string(), 10);
    const std::string dictionary = read_all(folder / demo::kWordDictExplain);
    fs::create_directories(folder / "learner.KVR");
    // The temporary stream closes at the end of the statement, so the record is on disk before the
    // next build starts.
    std::ofstream(folder / "learner.KVR" / "1b0.tag") << "records";

    build(folder.string(), 12);
    EXPECT_EQ(read_all(folder / "learner.KVR" / "1b0.tag"), "records");
    // Shows that the second build really wrote the file; without it, the equality after the third
    // would also hold if nothing had been rewritten.
    EXPECT_NE(read_all(folder / demo::kWordDictExplain), dictionary);  // 12 words now
    build(folder.string(), 10);
    EXPECT_EQ(read_all(folder / demo::kWordDictExplain), dictionary);
    // Working folders stand beside the target under its name and a dot, as "rebuilt.building"
    // does. The target has no dot, so it does not match.
    for (const fs::directory_entry& item : fs::directory_iterator(root_))
        EXPECT_EQ(item.path().filename().string().find("rebuilt."), std::string::npos) << item.path();
    // What an interrupted build left is cleared by the next one.
    fs::create_directories(root_ / "rebuilt.building" / "half-written");
    build(folder.string(), 10);
    EXPECT_FALSE(fs::exists(root_ / "rebuilt.building"));
}

// Takes a small CSV through the whole builder, so that the counts show where each row ended:
// refused by the parser, refused by the conversion, left out as uncommon, or stored.
TEST_F(DemoInstallation, DamagedAndUnencodableEntriesAreSkippedAndCounted) {
    const fs::path csv = root_ / "small" / "package" / "assets" / "ecdict.csv";
    fs::create_directories(csv.parent_path());
    // "pie" has no exam tag but is ranked, so it joins the vocabulary. That lets in "apple pie",
    // whose own ranks are zero, because a phrase is judged by its words alone. The heading row
    // must not count as damaged.
    std::ofstream(csv, std::ios::binary)
        << "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\n"
        << "apple,'\xC3\xA6pl,n. a fruit,n. \xE8\x8B\xB9\xE6\x9E\x9C,,3,1,zk cet4,1500,1200,s:apples,,\n"  // 苹果
        << "broken,\"never closed,,,,,,,,,,,\n"
        << "odd,,,n. \xF0\x9F\x98\x80,,,,cet4,10,10,,,\n"
        << "rare,,,n. x,,,,,0,0,,,\n"
        << "pie,,,n. x,,,,,900,900,,,\n"
        << "apple pie,,,n. x,,,,,0,0,,,\n"
        << "apple cake,,,n. x,,,,,0,0,,,\n";  // "cake" is no word of the vocabulary
    // The licence lies in the package folder, one level above the "assets" folder with the CSV,
    // and its text is looked for in the notice file at the end.
    std::ofstream(csv.parent_path().parent_path() / "LICENSE") << "MIT License (package)";
    demo::BuildOptions options;
    options.target = (root_ / "small-installation").string();
    options.ecdict_csv = csv.string();
    options.tone_sounds = true;
    fs::remove_all(options.target);
    demo::BuildSummary summary;
    std::string error;
    ASSERT_TRUE(demo::build_installation(options, summary, error)) << error;
    EXPECT_EQ(summary.damaged_lines, 1);
    EXPECT_EQ(summary.skipped, 1);  // "odd"; "rare" is left out as uncommon, not skipped
    // The two words are "apple" and "pie".
    EXPECT_EQ(summary.dictionary_words, 2);
    EXPECT_EQ(summary.expressions, 1);
    EXPECT_EQ(summary.book_words, 1);  // "pie" is on no exam list
    EXPECT_NE(read_all(fs::path(options.target) / demo::kNoticeFile).find("MIT License (package)"),
              std::string::npos);
}

}  // namespace
