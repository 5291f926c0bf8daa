// The detail module.
#include "programs/common/detail.h"

#include <atomic>
#include <charconv>
#include <filesystem>

#include <unistd.h>

#include <QListWidget>

#include <QMetaObject>
#include <QWidget>

#include "common/dict/html_detail.h"
#include "common/text/conversions.h"
#include "common/text/strings.h"
#include "learning-data/caddock/display/sentences.h"
#include "programs/common/functions.h"
#include "programs/common/detail_browser.h"
#include "programs/common/sounds.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"

namespace Detail {

// A search leaves its hit in the dictionary's `current` entry, which ShowWordDetail then reads.
// Both dictionaries are given the same DictBuffer, so its content belongs to neither one for good.
brambix::DictObject WordDict;
brambix::ExpDictObject ExpDict;
std::string DictBuffer;
std::string DetailText;
std::array<std::int32_t, 8> DetailLengths{};
std::int32_t SectionCount = 0;

namespace {

// Indexed by section number, so the order must match the slots of DetailLengths and the tab
// indexes.
constexpr std::array<std::string_view, kSections> kAnchors = {"dtMean",   "dtEMean", "dtSample", "dtPhrase",
                                                             "dtVary",   "dtRoot",  "dtSyno"};
// An expression has only a meaning and examples. They take the slots of "dtMean" and "dtSample",
// so words and expressions share the same tabs.
constexpr int kExpMeaningSlot = 0;
constexpr int kExpExampleSlot = 2;
constexpr std::string_view kFileUrl = "file:///";
constexpr std::string_view kRecordedSentence = "*#";
constexpr std::string_view kSpokenSentence = "**";
constexpr std::string_view kSaveLink = "A_";

DetailBrowser* browser_of(QWidget* window) {
    return window ? window->findChild<DetailBrowser*>(QStringLiteral("webDetail")) : nullptr;
}

// Called by name, so the window needs no common base class; without such a slot invokeMethod just
// returns false.
void enable_tab(QWidget* window, int section, bool enabled) {
    if (window) QMetaObject::invokeMethod(window, "EnableDetail", Q_ARG(int, section), Q_ARG(bool, enabled));
}

void select_tab(QWidget* window, int section) {
    if (window) QMetaObject::invokeMethod(window, "SelectDetail", Q_ARG(int, section));
}

// The Tag of the section's tab picture; the section's own anchor when the window has no such tab.
std::string tab_anchor(QWidget* window, int section) {
    if (QWidget* tab = window ? window_kit::controlByIndex(window, QStringLiteral("ImgTgDetail"), section) : nullptr)
        if (QString tag = window_kit::controlTag(tab); !tag.isEmpty()) return window_kit::tagAsSuiteText(tag);
    return std::string(SectionAnchor(section));
}

void navigate(QWidget* window, const std::string& url) {
    if (DetailBrowser* browser = browser_of(window)) {
        browser->Stop();
        browser->Navigate2(url);
    }
}

// The window's related-word lists, by name; null when it has none.
QListWidget* related_list(QWidget* window, const char* name) {
    return window ? window->findChild<QListWidget*>(QString::fromLatin1(name)) : nullptr;
}

// Adds the library's entries (GBK) to a list widget.
class ListWidgetSink final : public platform::ListSink {
public:
    // The list may be null; entries are then dropped, so a window with only one of the two lists
    // still gets that one filled.
    explicit ListWidgetSink(QListWidget* list) : list_(list) {}
    void add(std::string_view gbk) override {
        if (list_) list_->addItem(QString::fromStdString(platform::gbk_to_utf8(gbk)));
    }

private:
    QListWidget* list_;
};

// Synonyms and antonyms of the current word into the window's two lists; both
// emptied for anything else.
void fill_related_lists(QWidget* window, bool word_found) {
    QListWidget* synonyms = related_list(window, "lsTongyi");
    QListWidget* antonyms = related_list(window, "lsFanyi");
    // Cleared before the early return, so the previous word's entries do not stay beside an
    // expression or a failed search.
    if (synonyms) synonyms->clear();
    if (antonyms) antonyms->clear();
    if (!word_found || (!synonyms && !antonyms)) return;
    ListWidgetSink synonym_sink(synonyms), antonym_sink(antonyms);
    // Takes no word of its own: it works from WordDict, so the word's search must have come just
    // before.
    brambix::vcFillRelatedWordList(WordDict, synonym_sink, antonym_sink);
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && platform::equal_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

}  // namespace

std::string_view SectionAnchor(int section) {
    return section >= 0 && section < kSections ? kAnchors[static_cast<std::size_t>(section)] : std::string_view();
}

// The two open calls report success differently: 1 for the word dictionary, 0 for the expression
// dictionary.
std::int32_t OpenDetailDictionaries() {
    brambix::vcInitDictObject(WordDict, kWordIndexPath, kWordExplainPath, &DictBuffer);
    brambix::vcInitExpDictObject(ExpDict, kExpIndexPath, kExpExplainPath, &DictBuffer);
    if (brambix::vcCmOpenDict(WordDict) != 1) return -1;
    if (brambix::vcCmOpenExpDict(ExpDict) != 0) {
        brambix::vcCmCloseDict(WordDict);
        return -1;
    }
    return 0;
}

void CloseDetailDictionaries() {
    brambix::vcCmCloseDict(WordDict);
    brambix::vcCmCloseExpDict(ExpDict);
}

std::int32_t SearchDetailDictionary(std::string_view text) {
    if (brambix::vcIsExpress(text) == 1) {
        std::string expression(text);
        return brambix::vcCmSearchExp(ExpDict, expression);
    }
    return brambix::vcCmSearchWord(WordDict, text);
}

// Searches, copies the section lengths and text into the globals, sets the tabs, writes the page
// and navigates to it. The globals stay filled afterwards for ShowSectionAgain and
// HandOffSavedSentence.
std::int32_t ShowWordDetail(QWidget* window, std::string_view word, int section, std::string_view page_path) {
    SectionCount = 0;
    if (SearchDetailDictionary(word) == -1) {
        DetailText.clear();
        for (int i = 0; i < kSections; ++i) {
            enable_tab(window, i, false);
            DetailLengths[static_cast<std::size_t>(i)] = 0;
        }
        navigate(window, std::string(kFileUrl) + kalvoCmSound::InstallationFolder() + "\\" + std::string(kBlankPage));
        fill_related_lists(window, false);
        return -1;
    }

    // Needed because the expression branch writes slots 0 and 2 only; the other slots would keep
    // the last word's lengths.
    DetailLengths.fill(0);
    if (brambix::vcIsExpress(word) == 1) {
        if (ExpDict.current.meaning_length > 0) {
            ++SectionCount;
            DetailLengths[kExpMeaningSlot] = ExpDict.current.meaning_length;
        }
        if (ExpDict.current.example_length > 0) {
            ++SectionCount;
            DetailLengths[kExpExampleSlot] = ExpDict.current.example_length;
        }
        if (SectionCount > 0) brambix::vcCmGetAllDetailExp(ExpDict, DetailText);
    } else {
        for (int i = 0; i < kSections; ++i) {
            const std::int32_t length = WordDict.current.lengths[i];
            // Negative lengths become 0. Lengths of 120, 0, 45 and -1 are stored as 120, 0, 45 and
            // 0, and add 2 to SectionCount.
            DetailLengths[static_cast<std::size_t>(i)] = length > 0 ? length : 0;
            if (length >= 1) ++SectionCount;
        }
        if (SectionCount > 0) brambix::vcCmGetAllDetails(WordDict, DetailText);
    }
    // With no sections the text was not fetched, so the previous entry's text must be dropped
    // here.
    if (SectionCount == 0) DetailText.clear();

    for (int i = 0; i < kSections; ++i) enable_tab(window, i, DetailLengths[static_cast<std::size_t>(i)] >= 1);

    // Stopped before the file is written, so the browser is not still loading a page that is being
    // replaced.
    if (DetailBrowser* browser = browser_of(window)) browser->Stop();
    brambix::vcCreateHtmlDetail(std::span<const std::int32_t>(DetailLengths.data(), kSections), DetailText, page_path,
                                KalvoGlobals::SpeechReady);

    // The range is tested before the section is used as an index. An unknown or empty section
    // opens the page at its top and selects no tab.
    const bool section_known = section >= 0 && section < kSections;
    if (!section_known || DetailLengths[static_cast<std::size_t>(section)] < 1) {
        navigate(window, std::string(kFileUrl) + std::string(page_path));
    } else {
        select_tab(window, section);
        navigate(window, std::string(kFileUrl) + std::string(page_path) + "#" + tab_anchor(window, section));
    }
    fill_related_lists(window, brambix::vcIsExpress(word) != 1);
    return 1;
}

// Deleting right after the call relies on the pane having read the file by the time Navigate2
// returns. When the text is not found no page is written, and the removal has nothing to do.
std::int32_t ShowWordInPane(QWidget* window, std::string_view word, int section, const std::string& page_path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(platform::resolve_path(page_path)).parent_path(), ignored);
    const std::int32_t found = ShowWordDetail(window, word, section, page_path);
    std::filesystem::remove(platform::resolve_path(page_path), ignored);
    return found;
}

// Rebuilds the page from DetailText and DetailLengths without a new search. These are shared by
// all windows, so it shows whatever entry ShowWordDetail handled last.
void ShowSectionAgain(QWidget* window, int section, const std::string& page_path) {
    DetailBrowser* browser = browser_of(window);
    if (browser) browser->Stop();
    brambix::vcCreateHtmlDetail(std::span<const std::int32_t>(DetailLengths.data(), kSections), DetailText, page_path,
                                KalvoGlobals::SpeechReady);
    if (browser) browser->Navigate2(std::string(kFileUrl) + page_path + "#" + std::string(SectionAnchor(section)));
    std::error_code ignored;
    std::filesystem::remove(platform::resolve_path(page_path), ignored);
}

// The serial is raised before use and is atomic, so it starts at 1 and does not repeat within a
// run. Process 4321 gets "tmpdetail4321_2.htm" as its second page.
std::string NewPageFile(std::string_view installation_folder) {
    static std::atomic<unsigned> serial{0};
    return std::string(installation_folder) + "\\tmpfile\\tmpdetail" + std::to_string(::getpid()) + "_" +
           std::to_string(++serial) + ".htm";
}

// Tests the sentence markers, then save links, then web addresses; a target that fits none keeps
// the default kind, Ignored.
PageLink ReadPageLink(std::string_view target, bool whole_sentence) {
    PageLink link;
    if (target.starts_with(kRecordedSentence) || target.starts_with(kSpokenSentence)) {
        // The marker goes before the sentence is restored, since the '#' in "*#" would otherwise
        // count as a question mark. "*#Is it so#**rest" becomes "Is it so?**rest" and is then cut
        // to "Is it so?", with recorded set.
        std::string sentence(target.substr(2));
        brambix::vcRestoreUrlSentence(sentence);
        if (const std::size_t spoken = sentence.find(kSpokenSentence); spoken != std::string::npos && !whole_sentence)
            sentence.resize(spoken);
        link.kind = PageLink::Sentence;
        link.text = sentence;
        link.recorded = target.starts_with(kRecordedSentence);
        return link;
    }
    // The length test guarantees a character for rest.front(); a bare "A_" stays Ignored.
    if (starts_with_ignoring_case(target, kSaveLink) && target.size() > kSaveLink.size()) {
        std::string_view rest = target.substr(kSaveLink.size());
        link.kind = PageLink::Save;
        link.recorded = rest.front() == 'S';
        rest.remove_prefix(1);
        int number = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        (void)end;
        // "A_S12" gives recorded and 12. Missing digits or a number too large for int give 0.
        link.number = error == std::errc() ? number : 0;
        return link;
    }
    if (starts_with_ignoring_case(target, "http://") || starts_with_ignoring_case(target, "https://")) {
        link.kind = PageLink::Outside;
        link.text = std::string(target);
    }
    return link;
}

// Looks the example up in DetailText and DetailLengths, so it must run while the link's page is
// still the last one shown. The recorded flag goes to the library as -1 or 0.
comFunctions::SentenceHandOff HandOffSavedSentence(const PageLink& link, const std::string& word,
                                                   std::string_view explanation) {
    std::string marked, translation, sentence, found;
    std::int32_t found_length = 0;
    caddock::vcGetLjKeyFromLjNo(std::span<const std::int32_t>(DetailLengths.data(), kSections), DetailText,
                                link.number, link.recorded ? -1 : 0, word, marked, translation, sentence, found,
                                found_length);
    // The returned texts are cut at their first NUL before they are handed on.
    return comFunctions::HandOffExampleSentence(comFunctions::CutAtNul(marked), comFunctions::CutAtNul(translation),
                                         word + "    " + std::string(explanation));
}

}  // namespace Detail
