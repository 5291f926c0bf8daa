// Detail: the word dictionary and the expression dictionary, kept open from
// start to exit, and the detail page of a word or expression shown in a
// window's detail pane with one tab per explanation section.
//
// The window that asks for a detail has, by name: a DetailBrowser "webDetail",
// seven tab pictures "ImgTgDetail" 0 to 6 whose Tags are the page's anchors
// ("dtMean", "dtEMean", "dtSample", "dtPhrase", "dtVary", "dtRoot", "dtSyno"),
// and the slots EnableDetail(int, bool) and SelectDetail(int); a window with
// the related-word lists has the QListWidgets "lsTongyi" (synonyms) and
// "lsFanyi" (antonyms) too. Whatever of them is missing is skipped, so the next
// step still runs.
//
// Detail pages live in the installation's "tmpfile" folder (their pictures are
// named bare); the window's link handler reads their links with ReadPageLink.
#pragma once

#include "programs/common/functions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/dict/dictionary.h"
#include "programs/common/api.h"

class QWidget;

namespace Detail {

inline constexpr std::string_view kWordIndexPath = "dictlib\\sorvec.idx";
inline constexpr std::string_view kWordExplainPath = "dictlib\\sorvec.lib";
inline constexpr std::string_view kExpIndexPath = "dictlib\\sorvexp.idx";
inline constexpr std::string_view kExpExplainPath = "dictlib\\sorvexp.lib";
inline constexpr std::string_view kBlankPage = "NULL.htm";
inline constexpr int kSections = 7;

KALVO_MODULES_API extern brambix::DictObject WordDict;
KALVO_MODULES_API extern brambix::ExpDictObject ExpDict;
KALVO_MODULES_API extern std::string DictBuffer;
// The sections of the last word or expression shown (other windows read them).
KALVO_MODULES_API extern std::string DetailText;
// Slots 0 to 6 hold the section lengths; slot 7 stays 0.
KALVO_MODULES_API extern std::array<std::int32_t, 8> DetailLengths;
KALVO_MODULES_API extern std::int32_t SectionCount;

// 0 when both are open; -1 when either cannot be opened (neither stays open).
// The paths are relative to the current folder, the installation folder.
KALVO_MODULES_API std::int32_t OpenDetailDictionaries();
KALVO_MODULES_API void CloseDetailDictionaries();
// An expression (a blank inside): 1 found, -1 absent; a word: its grade or -1.
KALVO_MODULES_API std::int32_t SearchDetailDictionary(std::string_view text);
// Writes the page to `page_path` and shows it at the section's tab: 1; -1 when
// the text is in neither dictionary (all tabs off, the blank page shown).
KALVO_MODULES_API std::int32_t ShowWordDetail(QWidget* window, std::string_view word, int section,
                                              std::string_view page_path);

// A page file of its own for the next page a window shows, in the folder's
// "tmpfile": "tmpdetail<process>_<serial>.htm". No two pages of one run share a
// name and no other program draws it, so deleting a shown page never takes another's.
KALVO_MODULES_API std::string NewPageFile(std::string_view installation_folder);

// A window's detail pane without page files left behind: the page of `word`
// written into `page_path` (a name from NewPageFile; its folder made when
// missing), shown at the section's tab as ShowWordDetail does, and deleted once
// the pane has read it. ShowWordDetail's result.
KALVO_MODULES_API std::int32_t ShowWordInPane(QWidget* window, std::string_view word, int section,
                                              const std::string& page_path);
// A tab pressed: the page last shown written again into `page_path`, shown in
// the window's pane at the section's anchor and deleted again. Errors are
// ignored: the pane keeps what it shows.
KALVO_MODULES_API void ShowSectionAgain(QWidget* window, int section, const std::string& page_path);

// The seven anchors, by section.
KALVO_MODULES_API std::string_view SectionAnchor(int section);

// What a link of a detail page asks for.
struct PageLink {
    enum Kind {
        Sentence,  // play `text`, the sentence
        Save,      // save example `number` of the recorded ("*#", `recorded`) or spoken kind
        Outside,   // an outside page, `text` its address, for the default browser
        Ignored,   // anything else: never followed
    };
    Kind kind = Ignored;
    std::string text;
    int number = 0;
    bool recorded = false;
};
// `target` as the page wrote it (GBK): "*#..." or "**..." sentences (with '#'
// for '?' and '~' for '"'), "A_S<n>" / "A_N<n>" save links, and outside pages
// (http or https only; a page can hold anything, and nothing in it may start a
// program or open a local file). A sentence is cut before a "**" it holds, as
// the review and browse windows play it; with `whole_sentence` (the dictionary)
// it is kept whole.
KALVO_MODULES_API PageLink ReadPageLink(std::string_view target, bool whole_sentence = false);

// A save link's example sentence of the page last shown, found for `word`, goes
// to the sentence program with "<word>    <explanation>" as its third line.
KALVO_MODULES_API comFunctions::SentenceHandOff HandOffSavedSentence(const PageLink& link, const std::string& word,
                                                                    std::string_view explanation);

}  // namespace Detail
