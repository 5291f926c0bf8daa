// The search core's dictionaries in the program: the word and expression
// dictionaries the Detail module opened, the Chinese-English dictionary and
// the word lists of the engine library. The meaning of the last look-up is
// kept for the example-sentence hand-off.
#pragma once

#include "platform/ui/progress.h"
#include "programs/ombrel/search_core.h"

class LibraryEngine final : public dicsearch::SearchEngine {
public:
    explicit LibraryEngine(platform::ProgressBar progress) : progress_(std::move(progress)) {}

    int KindOf(std::string_view text) override;
    bool IsExpression(std::string_view text) override;
    bool LookUpWord(std::string_view word, std::string& pron) override;
    bool LookUpExpression(std::string_view expression) override;
    int Neighbours(bool expression, std::vector<std::string>& list) override;
    bool ChineseDictionaryOpen() override;
    bool FindChinese(std::string_view word, std::vector<std::string>& list) override;
    void ChinesePattern(std::string_view pattern, std::vector<std::string>& list) override;
    void EnglishPattern(std::string_view pattern, std::vector<std::string>& list) override;
    void ExpressionPattern(std::string_view pattern, std::vector<std::string>& list) override;
    void SpellCheck(std::string_view word, std::vector<std::string>& list) override;
    void AlikeWords(std::string_view word, std::vector<std::string>& list) override;

    const std::string& MeanBuffer() const { return mean_buffer_; }

private:
    platform::ProgressBar progress_;
    std::string mean_buffer_;
    std::string chinese_buffer_;
};
