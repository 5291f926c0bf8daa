/*
 * Connects the program's searching and screen capture to the dictionary libraries, turning their
 * numeric results and 32-bit outputs into bools, vectors and ints. LibraryEngine looks words and
 * expressions up, leaving the meaning in mean_buffer_, and collects lists through a sink that
 * writes into the caller's vector. LibraryCapture reads the word under the pointer, has the text
 * for a finger window filled in, and then places and draws that window. The two open dictionaries
 * come from Detail, and whether the Chinese one is open comes from DICMAIN.
 */
#include "programs/ombrel/library_engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "common/dict/dictionary.h"
#include "common/text/strings.h"
#include "dictionary-engine/capture.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/finger_layout.h"
#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/finger_lookup.h"
#include "dictionary-engine/frame.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "dictionary-engine/word_lists.h"
#include "platform/ui/list_sink.h"
#include "programs/common/detail.h"
#include "programs/ombrel/dic_main.h"

namespace {

// Entries straight into the core's list.
class IntoVector final : public platform::ListSink {
public:
    // Keeps a reference, so the vector must outlive the sink; here each sink lives for one call.
    // Entries are appended and earlier contents stay, so a caller wanting a fresh list must clear
    // it first.
    explicit IntoVector(std::vector<std::string>& list) : list_(list) {}
    void add(std::string_view gbk) override { list_.emplace_back(gbk); }

private:
    std::vector<std::string>& list_;
};

}  // namespace

int LibraryEngine::KindOf(std::string_view text) { return ombrel::vcGetStringType(text); }

bool LibraryEngine::IsExpression(std::string_view text) { return brambix::vcIsExpress(text) == 1; }

// Any grade above 0 counts as found. If pron is still empty after the look-up it becomes "[]", so
// the caller gets brackets even for a word without a pronunciation.
bool LibraryEngine::LookUpWord(std::string_view word, std::string& pron) {
    // The grade for a word the dictionary holds; 0 for one it lacks.
    const int found = brambix::vcCmGetDictMeanAndPron(Detail::WordDict, word, &mean_buffer_, &pron);
    if (pron.empty()) pron = "[]";
    // A word the dictionary lacks: its neighbours are those around its place.
    if (found <= 0) brambix::vcCmSearchWordClosest(Detail::WordDict, word);
    return found > 0;
}

// Here a result of 0 is a hit, unlike in LookUpWord, and only the search decides the return value.
// The meaning is fetched in either case, using the expression as given and not the copy passed to
// the search.
bool LibraryEngine::LookUpExpression(std::string_view expression) {
    std::string copy(expression);
    const bool found = brambix::vcCmSearchExp(Detail::ExpDict, copy) >= 0;
    brambix::vcCmGetDictExpMean(Detail::ExpDict, expression, mean_buffer_);
    return found;
}

// Takes no word of its own: the entries are those around the place left by the last look-up, so
// LookUpWord or LookUpExpression has to run first.
int LibraryEngine::Neighbours(bool expression, std::vector<std::string>& list) {
    IntoVector sink(list);
    return expression ? brambix::vcFillListWithExp(Detail::ExpDict, sink)
                      : brambix::vcFillListWithEnglish(Detail::WordDict, sink);
}

// The flag is -1 for open, so it is compared with 0. It is set by DICMAIN::OpenChineseDictionary.
bool LibraryEngine::ChineseDictionaryOpen() { return DICMAIN::ChineseDictOpen != 0; }

// Results from 0 up count as success; only a negative one means failure.
bool LibraryEngine::FindChinese(std::string_view word, std::vector<std::string>& list) {
    IntoVector sink(list);
    return ombrel::vcDicFindChineseWord(word, chinese_buffer_, sink) >= 0;
}

void LibraryEngine::ChinesePattern(std::string_view pattern, std::vector<std::string>& list) {
    IntoVector sink(list);
    ombrel::vcCNoneExactSearch(pattern, sink, progress_);
}

// The search works on a local string, so nothing it does to the pattern reaches the caller.
// ExpressionPattern does the same.
void LibraryEngine::EnglishPattern(std::string_view pattern, std::vector<std::string>& list) {
    IntoVector sink(list);
    std::string copy(pattern);
    ombrel::vcENoneExactSearch(copy, sink, progress_);
}

void LibraryEngine::ExpressionPattern(std::string_view pattern, std::vector<std::string>& list) {
    IntoVector sink(list);
    std::string copy(pattern);
    brambix::vcExpNoneExactSearch(Detail::ExpDict, copy, sink, progress_);
}

void LibraryEngine::SpellCheck(std::string_view word, std::vector<std::string>& list) {
    IntoVector sink(list);
    ombrel::vcSpellCheck(word, sink);
}

void LibraryEngine::AlikeWords(std::string_view word, std::vector<std::string>& list) {
    IntoVector sink(list);
    ombrel::vcFindAlikeWords(word, sink, progress_);
}

// The library writes to std::int32_t references while this interface uses int, so locals carry the
// values across. The other methods with output numbers do the same.
void LibraryCapture::MousePosition(int& x, int& y) {
    std::int32_t px = 0, py = 0;
    ombrel::vcGetMousePosition(px, py);
    x = px;
    y = py;
}

bool LibraryCapture::HelpKeyPressed() { return ombrel::vcHelpKeyPressed() != 0; }

// Returns the length the library reports. The top and bottom are written even when no word was
// caught, so check the length before using them.
int LibraryCapture::Capture(std::string& word, int& word_top, int& word_bottom) {
    std::int32_t top = 0, bottom = 0;
    const int length = ombrel::vcTimer(word, top, bottom);
    // The capture bench times the step that fires against the pointer's rest.
    static const bool trace = std::getenv("OMBREL_CAPTURE_TRACE") != nullptr;
    // The environment variable is read once, on the first call, so changing it later has no
    // effect. The printed microseconds come from steady_clock and can only be compared with
    // readings of that same clock.
    if (trace && length > 0)
        std::fprintf(stderr, "capture %lld\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                                std::chrono::steady_clock::now().time_since_epoch())
                                                .count()));
    word_top = top;
    word_bottom = bottom;
    return length;
}

int LibraryCapture::CaptureInFinger(std::string& word, int& word_top, int& word_bottom) {
    std::int32_t top = 0, bottom = 0;
    const int length = ombrel::vcTimer2(word, top, bottom);
    word_top = top;
    word_bottom = bottom;
    return length;
}

bool LibraryCapture::IsChinese(std::string_view text) { return ombrel::vcIsChinese(text) == 1; }
void LibraryCapture::SetColourIndex(int index) { ombrel::vcSetFingerColorIndex(index); }
void LibraryCapture::SetAbstractMode(int mode) { ombrel::vcSetAbstractMode(mode); }
int LibraryCapture::FillChinese(std::string& text) { return ombrel::vcSearchCFingerWord(text); }
int LibraryCapture::FillEnglish(std::string& word) { return ombrel::vcSearchFingerWord(Detail::WordDict, word); }

// The meaning comes from the caller, so unlike FillEnglish this passes no dictionary.
int LibraryCapture::FillUserMeaning(std::string_view word, std::string_view meaning) {
    return ombrel::vcGetFingerFormExtentUsr(word, meaning);
}

// The width and height returned are the sizes ShowSecond needs, so this or FillSecondChinese goes
// before it.
int LibraryCapture::FillSecondEnglish(std::string& word, int& width, int& height) {
    std::int32_t w = 0, h = 0;
    const int length = ombrel::vcGetFingerFormExtent2(Detail::WordDict, word, w, h);
    width = w;
    height = h;
    return length;
}

int LibraryCapture::FillSecondChinese(std::string& text, int& width, int& height) {
    std::int32_t w = 0, h = 0;
    const int length = ombrel::vcGetCFingerFormExtent2(text, w, h);
    width = w;
    height = h;
    return length;
}

// The order matters: the position is worked out from the parameters just set, and the window is
// then drawn there.
void LibraryCapture::ShowFinger(int pointer_x, int word_top, int word_bottom, int screen_width, int screen_height) {
    ombrel::vcSetCountPara(pointer_x, word_top, word_bottom, screen_width, screen_height);
    ombrel::vcCountFingerFormPos();
    ombrel::vcDrawFingerWnd();
}

void LibraryCapture::ShowSecond(int left, int top, int width, int height) {
    ombrel::vcDrawFingerWnd2(left, top, width, height);
}

bool LibraryCapture::KeyFromCapture() { return ombrel::vcIfMsgFromFingerWnd() != 0; }
void LibraryCapture::CopyFingerToClipboard() { ombrel::vcCopyFingerWndToClipboard(owner); }
// The library takes the -1 and 0 flag values here, not a bool's 1 and 0.
void LibraryCapture::AllowCapture(bool on) { ombrel::vcAllowFinger(on ? -1 : 0); }
