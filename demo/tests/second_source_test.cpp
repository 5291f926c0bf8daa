// The installation built from a few ECDICT rows and WordNet lines
// (tests/data): example sentences and related words in the dictionary as the
// suite's readers see them, the cloze routines on those sentences, a sentence
// sound played from the sentence library, the cleaned pronunciations and
// meanings, the higher exam books without the lower levels' words, and a
// picture of a word's detail page for a person to look at.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/dict/dictionary.h"
#include "common/dict/html_detail.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/word_lists.h"
#include "demo/installation.h"
#include "demo/sentence_sounds.h"
#include "demo/wordnet.h"
#include "demo/words.h"
#include "learning-data/caddock/display/sentences.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/phonetic/phonetic.h"
#include "platform/text/gbk.h"
#include "platform/ui/list_sink.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/media_control.h"
#include "programs/common/sounds.h"

namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// The words of a search-range or spelling list: 20-byte records, NUL-padded.
std::vector<std::string> list_words(const fs::path& path) {
    const std::string bytes = read_all(path);
    std::vector<std::string> words;
    for (std::size_t at = 0; at + 20 <= bytes.size(); at += 20) words.push_back(bytes.substr(at, bytes.find('\0', at) - at));
    return words;
}

// The lists the dictionary program offers: the ten ranges and the spelling list.
std::vector<fs::path> search_lists(const fs::path& root) {
    std::vector<fs::path> lists;
    for (const auto& range : ombrel::kSearchRanges) lists.push_back(root / "dictlib" / (std::string(range.file_part) + ".idx"));
    lists.push_back(root / "dictlib" / "spell.idx");
    return lists;
}

// A word with a page: the word dictionary holds it with a meaning.
bool has_page(brambix::DictObject& dict, const std::string& word) {
    return brambix::vcCmSearchWord(dict, word) > 0 && dict.current.lengths[0] > 0;
}

struct ListShare {
    int entries = 0;
    int with_page = 0;
    std::vector<std::string> without_page;  // the first few
    std::string sizes;                      // "xiaoxue 1234, ..."
};

ListShare list_pages(const fs::path& root) {
    ListShare share;
    std::string buffer;
    brambix::DictObject dict;
    EXPECT_EQ(brambix::vcCmOpenDictDirect(dict, (root / "dictlib/sorvec.idx").string(),
                                          (root / "dictlib/sorvec.lib").string(), &buffer),
              1);
    for (const fs::path& list : search_lists(root)) {
        const std::vector<std::string> words = list_words(list);
        share.sizes += (share.sizes.empty() ? "" : ", ") + list.stem().string() + " " + std::to_string(words.size());
        for (const std::string& word : words) {
            ++share.entries;
            if (has_page(dict, word)) ++share.with_page;
            else if (share.without_page.size() < 10) share.without_page.push_back(list.stem().string() + ":" + word);
        }
    }
    brambix::vcCmCloseDict(dict);
    return share;
}

TEST(EcdictPronunciation, OnlyTheFirstReadingIsKept) {
    struct Case {
        const char* phonetic;
        const char* ipa;
    };
    const Case cases[] = {
        {"'minit. mai'nju:t", "'minit"},             // '.' and a blank: an alternative
        {"di'rektli, dai'rektli", "di'rektli"},       // ',' and a blank: an alternative
        {"bon'mi:; (?@) bon'mi:", "bon'mi:"},
        {"'kovn, 'kou-", "'kovn"},
        {"ake'demik", "ake'demik"},
        {",ake'demik", ",ake'demik"},                 // a comma alone is a secondary stress
        {"ake.demik", "ake,demik"},
        {", kron'lodik", ",kron'lodik"},              // even with a blank after it at the start
    };
    for (const Case& c : cases) EXPECT_EQ(demo::ecdict_ipa(c.phonetic), c.ipa) << c.phonetic;
}

TEST(EcdictMeaning, PrivateUseCharactersAreDropped) {
    // "狂犬病的, <U+E7B3>咬病的" and a character of plane 15.
    EXPECT_EQ(demo::without_private_use("\xE7\x8B\x82, \xEE\x9E\xB3\xE5\x92\xAC"), "\xE7\x8B\x82, \xE5\x92\xAC");
    EXPECT_EQ(demo::without_private_use("a\xF3\xB0\x80\x81" "b"), "ab");
    const std::string kept = "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80";  // é, 中, an emoji
    EXPECT_EQ(demo::without_private_use(kept), kept);
}

TEST(WordNetGloss, TheQuotedPartsAreTheExamples) {
    EXPECT_EQ(demo::gloss_examples("move; \"He went home.\"; \"we go\"- Author"),
              (std::vector<std::string>{"He went home.", "we go"}));
    EXPECT_TRUE(demo::gloss_examples("no example; \"unclosed").empty());
}

TEST(SentenceSoundKey, TheFileNameFormCutToTheComparedLength) {
    EXPECT_EQ(demo::sentence_sound_key("Is it \"yours\": a/b?"), "Is it ^yours^# a&b@");
    EXPECT_EQ(demo::sentence_sound_key(std::string(80, 'a')).size(), 63u);
}

TEST(SentenceSoundChoice, FirstSentencesOfAllBookWordsBeforeSecondOnesUpToTheCap) {
    std::vector<demo::DemoWord> words(4);
    const char* names[] = {"a", "b", "c", "d"};
    const std::vector<std::vector<const char*>> sentences = {
        {"a one", "a two"}, {"a one"}, {"c one", "c two"}, {"d one"}};
    for (std::size_t i = 0; i < words.size(); ++i) {
        words[i].word = names[i];
        for (const char* text : sentences[i]) words[i].sentences.push_back({text, false});
    }
    std::vector<demo::ChosenBook> books(2);
    books[0].words = {&words[0], &words[1]};
    books[1].words = {&words[2], &words[0]};  // "d" is in no book
    const std::vector<demo::SoundText> chosen = demo::choose_sentence_sounds(books, words, 2, 3);
    std::vector<std::string> texts;
    for (const demo::SoundText& sound : chosen) texts.push_back(sound.text);
    // "b" shares a's first sentence: marked recorded, spoken once.
    EXPECT_EQ(texts, (std::vector<std::string>{"a one", "c one", "a two"}));
    EXPECT_TRUE(words[1].sentences[0].recorded);
    EXPECT_FALSE(words[2].sentences[1].recorded);  // beyond the cap
    EXPECT_FALSE(words[3].sentences[0].recorded);
}

// The installation of the fixture source, built once for the tests below.
class SecondSource : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path data = fs::path(KALVO_DEMO_TEST_DATA);
        demo::BuildOptions options;
        options.target = folder().string();
        options.ecdict_csv = (data / "ecdict.csv").string();
        options.wordnet = (data / "wordnet").string();
        options.tone_sounds = true;
        std::error_code code;
        fs::remove_all(folder(), code);
        std::string error;
        built_ = demo::build_installation(options, summary_, error);
        error_ = error;
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << error_;
        setenv("KALVO_HOME", folder().c_str(), 1);
        fs::create_directories(folder() / "reader.KVR");
        fs::current_path(folder() / "reader.KVR");
    }
    static fs::path folder() { return fs::path(std::getenv("HOME")) / "installations" / "second"; }

    // The dictionary's entry of `word`: its seven sections' lengths and text.
    static void entry(const std::string& word, std::array<std::int32_t, 7>& lengths, std::string& text) {
        std::string buffer;
        brambix::DictObject dict;
        ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, (folder() / "dictlib/sorvec.idx").string(),
                                              (folder() / "dictlib/sorvec.lib").string(), &buffer),
                  1);
        ASSERT_GT(brambix::vcCmSearchWord(dict, word), 0) << word;
        text.clear();
        for (int section = 0; section < 7; ++section) {
            std::string part;
            lengths[section] = brambix::vcCmGetADetail(dict, part, section);
            text += part;
        }
        brambix::vcCmCloseDict(dict);
    }

    static demo::BuildSummary summary_;
    static bool built_;
    static std::string error_;
};

demo::BuildSummary SecondSource::summary_;
bool SecondSource::built_ = false;
std::string SecondSource::error_;

TEST_F(SecondSource, SentencesAndRelatedWordsAreInTheDictionary) {
    std::array<std::int32_t, 7> lengths{};
    std::string text;
    entry("go", lengths, text);
    // Sentences in which the routines cannot find the word ("the house was
    // quiet") are left out; the first two are recorded, the third speech-only;
    // none has a translation line.
    EXPECT_EQ(text.substr(lengths[0] + lengths[1], lengths[2]),
              "*#He went home.\r\n*#the children went to school every day\r\n**we go to the movies on Fridays\r\n");

    std::string buffer;
    brambix::DictObject dict;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, (folder() / "dictlib/sorvec.idx").string(),
                                          (folder() / "dictlib/sorvec.lib").string(), &buffer),
              1);
    // "good": its synset's "well" (a dictionary word) and its antonym "bad".
    ASSERT_GT(brambix::vcCmSearchWord(dict, "good"), 0);
    platform::VectorListSink synonyms, antonyms;
    brambix::vcFillRelatedWordList(dict, synonyms, antonyms);
    EXPECT_EQ(synonyms.items, std::vector<std::string>{"well"});
    EXPECT_EQ(antonyms.items, std::vector<std::string>{"bad"});
    std::string detail;
    const std::array<std::int32_t, 2> sections{2, 6};
    brambix::vcCmGetDetail(dict, detail, sections);
    // The section's own headings stay in the text; "#" opens the antonym part.
    EXPECT_EQ(detail, gbk("<<<例句>>>\r\n*#a good report card\r\n<近义词>\r\n近义词：well\r\n反义词:\r\n<反义词>\r\nbad"));
    // "rabid": a synonym that only the synset gives, a word with no sentence of its own.
    ASSERT_GT(brambix::vcCmSearchWord(dict, "rabid"), 0);
    std::string examples;
    EXPECT_EQ(brambix::vcCmGetADetail(dict, examples, 2), 0);
    synonyms.items.clear();
    brambix::vcFillRelatedWordList(dict, synonyms, antonyms);
    EXPECT_EQ(synonyms.items, std::vector<std::string>{"fanatic"});
    // "avenue": WordNet's abbreviation "Av", though a dictionary word, is no synonym.
    ASSERT_GT(brambix::vcCmSearchWord(dict, "avenue"), 0);
    EXPECT_EQ(brambix::vcCmGetADetail(dict, examples, 6), 0);
    brambix::vcCmCloseDict(dict);

    // go 3, stop 2, minute 2, study, good, bad, well, fanatic and avenue 1 each;
    // two a book word recorded ("avenue" is in no book).
    EXPECT_EQ(summary_.sentences, 13);
    EXPECT_EQ(summary_.sentence_sounds, 11);
    EXPECT_NE(read_all(folder() / "LICENSE-ECDICT.txt").find("Princeton University under the following license."),
              std::string::npos);
}

TEST_F(SecondSource, EverySentenceBecomesAClozeOfItsWord) {
    struct Case {
        const char* word;
        const char* sentence;  // the only sentence, or "" for a choice among go's
        const char* found;
    };
    const Case cases[] = {
        {"study", "She studies the map", "studies"},   // an inflection the rules make
        {"minute", "he waited for minutes", "minutes"},  // the second of minute's, after the plain word
        {"stop", "The car stopped", "stopped"},         // a doubled consonant
    };
    for (const Case& c : cases) {
        std::array<std::int32_t, 7> lengths{};
        std::string text;
        entry(c.word, lengths, text);
        std::string marked, translation, sentence, found;
        std::int32_t found_length = 0;
        const int n = std::string(c.word) == "minute" ? 1 : 0;
        ASSERT_EQ(caddock::vcGetLjKeyFromLjNo(lengths, text, n, 1, c.word, marked, translation, sentence, found,
                                              found_length),
                  0)
            << c.word;
        EXPECT_EQ(sentence, c.sentence);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(translation, "");  // absent, never the next sentence
    }
    // go: the random pick takes a recorded ("*#") sentence and blanks "went".
    std::array<std::int32_t, 7> lengths{};
    std::string text;
    entry("go", lengths, text);
    for (int i = 0; i < 6; ++i) {
        std::string sentence, translation, cloze, found;
        std::int32_t sentence_length = 0, translation_length = 0, cloze_length = 0, found_length = 0;
        ASSERT_EQ(caddock::vcGetRandomLj(lengths, text, sentence, translation, sentence_length, translation_length), 1);
        EXPECT_TRUE(sentence == "He went home." || sentence == "the children went to school every day") << sentence;
        EXPECT_EQ(translation_length, 0);
        ASSERT_EQ(caddock::vcGetClozeSentence(lengths, text, "go", cloze, translation, sentence, cloze_length,
                                              translation_length, sentence_length, found, found_length),
                  1);
        EXPECT_EQ(found, "went");
        std::string expected = sentence;
        expected.replace(expected.find("went"), 4, "____");
        EXPECT_EQ(cloze, expected);
    }
}

TEST_F(SecondSource, ARecordedSentencePlaysFromTheSentenceLibrary) {
    ASSERT_EQ(kalvoCmSound::FindSentenceSoundFolder(), -1);
    KalvoGlobals::SpeechReady = 0;
    MediaControl player;
    std::array<std::int32_t, 7> lengths{};
    std::string text;
    entry("go", lengths, text);
    std::string marked, translation, sentence, found;
    std::int32_t found_length = 0;
    ASSERT_EQ(caddock::vcGetLjKeyFromLjNo(lengths, text, 0, 1, "go", marked, translation, sentence, found,
                                          found_length),
              0);
    EXPECT_EQ(marked, "He [went] home.");
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, sentence), 1);
    EXPECT_EQ(player.CurrentMode(), MediaControl::Mode::Playing);
    // The speech-only sentence has no recording: without speech nothing plays.
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, "we go to the movies on Fridays"), 0);
}

TEST_F(SecondSource, PronunciationsAndMeaningsAreClean) {
    std::string buffer, meaning, pron;
    brambix::DictObject dict;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, (folder() / "dictlib/sorvec.idx").string(),
                                          (folder() / "dictlib/sorvec.lib").string(), &buffer),
              1);
    ASSERT_GT(brambix::vcCmGetDictMeanAndPron(dict, "minute", &meaning, &pron), 0);
    EXPECT_EQ(pron, "[" + platform::codes_from_ipa("'minit").text + "]");
    // ECDICT has none for "theatre": espeak-ng's, counted in the summary.
    ASSERT_GT(brambix::vcCmGetDictMeanAndPron(dict, "theatre", &meaning, &pron), 0);
    EXPECT_GT(pron.size(), 4u);
    EXPECT_EQ(summary_.pron_filled, 1);
    // "minute" is the one entry with alternatives.
    EXPECT_EQ(summary_.pron_alternatives, 1);
    EXPECT_NE(demo::summary_line(summary_).find("1 pronunciations cut to their first reading, 1 filled"),
              std::string::npos);
    // The private-use character before 咬病的 is gone.
    ASSERT_GT(brambix::vcCmGetDictMeanAndPron(dict, "rabid", &meaning, &pron), 0);
    EXPECT_NE(meaning.find(gbk("狂犬病的, 咬病的")), std::string::npos) << meaning;
    brambix::vcCmCloseDict(dict);
}

TEST_F(SecondSource, HigherExamBooksLeaveTheLowerLevelsOut) {
    const auto words_of = [](const std::string& id) {
        std::vector<std::string> words;
        const int count = caddock::vcOpenBookIdxAndReturnNum(id);
        std::vector<std::int32_t> index;
        EXPECT_EQ(caddock::vcReadBookIndex(index), 0) << id;
        caddock::vcCloseBookIdx();
        EXPECT_GT(caddock::vcOpenBookLib(id), 0) << id;
        for (int i = 0; i < count; ++i) {
            std::string word;
            caddock::vcGetEnglishWordFromBook(index[static_cast<std::size_t>(i)], word);
            words.push_back(word);
        }
        caddock::vcCloseBookLib();
        return words;
    };
    // 四级, 六级, 考研 and GRE: "go" and "good" are CET-4 and GRE words, "fanatic"
    // 考研 and GRE, "want" a school and GRE word.
    EXPECT_EQ(words_of("3b0"), (std::vector<std::string>{"go", "good", "well", "bad", "stop", "study", "minute"}));
    EXPECT_EQ(words_of("3b1"), (std::vector<std::string>{"theatre"}));
    EXPECT_EQ(words_of("3b2"), (std::vector<std::string>{"theatre", "fanatic"}));
    EXPECT_EQ(words_of("4b2"), (std::vector<std::string>{"rabid"}));
}

TEST_F(SecondSource, EveryWordTheListsOfferHasAPage) {
    const ListShare share = list_pages(folder());
    EXPECT_GT(share.entries, 0);
    EXPECT_EQ(share.with_page, share.entries) << testing::PrintToString(share.without_page);
    // Entries without a page are never listed: a rare entry outside the
    // dictionary, a phrase, a word longer than a record.
    const std::vector<std::string> all = list_words(folder() / "dictlib/all.idx");
    EXPECT_EQ(list_words(folder() / "dictlib/spell.idx"), all);
    for (const char* missing : {"abaction", "go well", "internationalization"})
        EXPECT_EQ(std::count(all.begin(), all.end(), missing), 0) << missing;
    EXPECT_EQ(std::count(all.begin(), all.end(), "av"), 1);  // in lower case, as the lists store words
    EXPECT_EQ(summary_.list_words, static_cast<int>(all.size()));
    EXPECT_NE(demo::summary_line(summary_).find(std::to_string(all.size()) + " words in the search lists"),
              std::string::npos);
}

TEST_F(SecondSource, AChineseKeyListsTheWordsWhoseOwnFirstMeaningItIsFirst) {
    fs::current_path(folder());
    ASSERT_EQ(ombrel::vcOpenSorvce(), 0);
    const struct {
        const char* key;
        std::vector<std::string> words;
    } cases[] = {
        // "take" is more frequent than "need", but 需要 is need's first meaning, and
        // the first of want's noun meanings.
        {"需要", {"want", "need", "take"}},
        {"大街", {"Av", "avenue"}},  // Av's first meaning, avenue's second, though avenue is the more frequent
        {"好的", {"good"}},
    };
    for (const auto& c : cases) {
        platform::VectorListSink meanings;
        std::string text;
        EXPECT_GE(ombrel::vcDicFindChineseWord(gbk(c.key), text, meanings), 0) << c.key;
        EXPECT_EQ(meanings.items, c.words) << c.key;
    }
    ombrel::vcCloseSorvce();
}

TEST_F(SecondSource, NoTextOfTheInstallationHoldsAnEscapeOrAControlCharacter) {
    // The text files of the books, dictionaries and meaning libraries; line
    // breaks are CR LF, records NUL-padded.
    std::vector<fs::path> texts;
    for (const char* sub : {"bdclib", "dictlib", "fqdict"})
        for (const auto& item : fs::directory_iterator(folder() / sub)) {
            const std::string name = item.path().filename().string();
            if (name.ends_with(".lib") || name == "wm20000.idx" || name == "wmallmeanpron.idx") texts.push_back(item.path());
        }
    ASSERT_GT(texts.size(), 8u);
    for (const fs::path& path : texts) {
        const std::string bytes = read_all(path);
        for (const char* escape : {"\\r", "\\n", "\\t"})
            EXPECT_EQ(bytes.find(escape), std::string::npos) << path << " holds " << escape;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            const bool allowed = byte >= 0x20 || byte == '\r' || byte == '\n' || byte == 0;
            ASSERT_TRUE(allowed) << path << " holds byte " << int(byte) << " at " << i;
        }
    }
    // The meanings as the readers give them: "first"'s lines are whole.
    std::string buffer, meaning, pron;
    brambix::DictObject dict;
    ASSERT_EQ(brambix::vcCmOpenDictDirect(dict, (folder() / "dictlib/sorvec.idx").string(),
                                          (folder() / "dictlib/sorvec.lib").string(), &buffer),
              1);
    ASSERT_GT(brambix::vcCmGetDictMeanAndPron(dict, "first", &meaning, &pron), 0);
    EXPECT_EQ(meaning, gbk("a. 第一的; 最初的\r\nad. 首先"));
    ASSERT_GT(brambix::vcCmSearchWord(dict, "take"), 0);
    std::string english;
    brambix::vcCmGetADetail(dict, english, 1);
    EXPECT_NE(english.find("hands and hold"), std::string::npos) << english;

    // Pages show no stored mark: the antonyms stand under their heading.
    for (const char* word : {"good", "bad"}) {
        ASSERT_GT(brambix::vcCmSearchWord(dict, word), 0) << word;
        std::string text;
        brambix::vcCmGetAllDetails(dict, text);
        const std::string path = (folder() / "tmpfile" / "marks.htm").string();
        ASSERT_EQ(brambix::vcCreateHtmlDetail(dict.current.lengths, text, path, 1), 0);
        const std::string page = read_all(path);
        const std::size_t related = page.find("name=\"dtSyno\"");
        ASSERT_NE(related, std::string::npos) << word;
        EXPECT_EQ(page.find('#', related), std::string::npos) << word << page.substr(related);
        EXPECT_NE(page.find(gbk("反义词："), related), std::string::npos) << word;
    }
    brambix::vcCmCloseDict(dict);
}

// The share of list entries with a page in a full installation, when one is
// named (KALVO_DEMO_INSTALLATION), printed with the list sizes.
TEST(FullInstallation, EveryWordTheListsOfferHasAPage) {
    const char* root = std::getenv("KALVO_DEMO_INSTALLATION");
    if (root == nullptr) GTEST_SKIP() << "KALVO_DEMO_INSTALLATION names no built installation";
    const ListShare share = list_pages(root);
    std::printf("list entries with a page: %d of %d (%.2f%%); %s\n", share.with_page, share.entries,
                share.entries ? 100.0 * share.with_page / share.entries : 0.0, share.sizes.c_str());
    EXPECT_EQ(share.with_page, share.entries) << testing::PrintToString(share.without_page);
}

// A window with the detail pane and the tab slots the module calls.
class DetailWindow : public QWidget {
    Q_OBJECT
public:
    DetailWindow() : browser(new DetailBrowser(this)) { browser->resize(420, 420); resize(420, 420); }
    DetailBrowser* browser;
public slots:
    void EnableDetail(int, bool) {}
    void SelectDetail(int) {}
};

// Saved as detail_go.png in the test's home, for a person to look at.
TEST_F(SecondSource, APictureOfAWordsDetailPage) {
    fs::current_path(folder());
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    DetailWindow window;
    ASSERT_EQ(Detail::ShowWordDetail(&window, "good", 0, (folder() / "tmpfile" / "detail.htm").string()), 1);
    window.show();
    const QImage picture = window.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((fs::path(std::getenv("HOME")) / "detail_good.png").string())));
    EXPECT_TRUE(window.browser->toPlainText().contains(QStringLiteral("a good report card")));
    Detail::CloseDetailDictionaries();
}

// The same picture from a full installation, when one is named (a person's
// look at real data): KALVO_DEMO_INSTALLATION, and KALVO_DEMO_WORD ("good").
TEST(FullInstallation, APictureOfAWordsDetailPage) {
    const char* root = std::getenv("KALVO_DEMO_INSTALLATION");
    if (root == nullptr) GTEST_SKIP() << "KALVO_DEMO_INSTALLATION names no built installation";
    const char* word = std::getenv("KALVO_DEMO_WORD");
    const std::string name = word ? word : "good";
    const fs::path home = std::getenv("HOME");
    // The page goes into the test's own folder, beside a copy of the pictures it names.
    fs::create_directories(home / "tmpfile");
    for (const fs::directory_entry& item : fs::directory_iterator(fs::path(root) / "tmpfile"))
        fs::copy_file(item.path(), home / "tmpfile" / item.path().filename(), fs::copy_options::overwrite_existing);
    fs::create_directories(home / "dictlib");
    for (const char* file : {"sorvec.idx", "sorvec.lib", "sorvexp.idx", "sorvexp.lib"})
        fs::copy_file(fs::path(root) / "dictlib" / file, home / "dictlib" / file, fs::copy_options::overwrite_existing);
    fs::current_path(home);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    DetailWindow window;
    window.resize(520, 640);
    window.browser->resize(520, 640);
    ASSERT_EQ(Detail::ShowWordDetail(&window, name, 0, (home / "tmpfile" / "detail.htm").string()), 1);
    window.show();
    EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString((home / ("full_detail_" + name + ".png")).string())));
    Detail::CloseDetailDictionaries();
}

}  // namespace

#include "second_source_test.moc"
