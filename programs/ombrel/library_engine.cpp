#include "programs/ombrel/library_engine.h"

#include "common/dict/dictionary.h"
#include "common/text/strings.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/word_lists.h"
#include "platform/ui/list_sink.h"
#include "programs/common/detail.h"
#include "programs/ombrel/dic_main.h"

namespace {

// Entries straight into the core's list.
class IntoVector final : public platform::ListSink {
public:
    explicit IntoVector(std::vector<std::string>& list) : list_(list) {}
    void add(std::string_view gbk) override { list_.emplace_back(gbk); }

private:
    std::vector<std::string>& list_;
};

}  // namespace

int LibraryEngine::KindOf(std::string_view text) { return ombrel::vcGetStringType(text); }

bool LibraryEngine::IsExpression(std::string_view text) { return brambix::vcIsExpress(text) == 1; }

bool LibraryEngine::LookUpWord(std::string_view word, std::string& pron) {
    const int found = brambix::vcCmGetDictMeanAndPron(Detail::WordDict, word, &mean_buffer_, &pron);
    if (pron.empty()) pron = "[]";
    // A word the dictionary lacks: its neighbours are those around its place.
    if (found < 0) brambix::vcCmSearchWordClosest(Detail::WordDict, word);
    return found >= 0;
}

bool LibraryEngine::LookUpExpression(std::string_view expression) {
    std::string copy(expression);
    const bool found = brambix::vcCmSearchExp(Detail::ExpDict, copy) >= 0;
    brambix::vcCmGetDictExpMean(Detail::ExpDict, expression, mean_buffer_);
    return found;
}

int LibraryEngine::Neighbours(bool expression, std::vector<std::string>& list) {
    IntoVector sink(list);
    return expression ? brambix::vcFillListWithExp(Detail::ExpDict, sink)
                      : brambix::vcFillListWithEnglish(Detail::WordDict, sink);
}

bool LibraryEngine::ChineseDictionaryOpen() { return DICMAIN::ChineseDictOpen != 0; }

bool LibraryEngine::FindChinese(std::string_view word, std::vector<std::string>& list) {
    IntoVector sink(list);
    return ombrel::vcDicFindChineseWord(word, chinese_buffer_, sink) >= 0;
}

void LibraryEngine::ChinesePattern(std::string_view pattern, std::vector<std::string>& list) {
    IntoVector sink(list);
    ombrel::vcCNoneExactSearch(pattern, sink, progress_);
}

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
