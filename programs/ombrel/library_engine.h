// The search core's dictionaries in the program: the word and expression
// dictionaries the Detail module opened, the Chinese-English dictionary and
// the word lists of the engine library. The meaning of the last look-up is
// kept for the example-sentence hand-off. The capture's calls of the engine
// library and its finger windows are LibraryCapture.
#pragma once

class QWidget;

#include "platform/ui/progress.h"
#include "programs/ombrel/capture_cycle.h"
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

class LibraryCapture final : public dicfinger::CaptureSource {
public:
    void MousePosition(int& x, int& y) override;
    bool HelpKeyPressed() override;
    int Capture(std::string& word, int& word_top, int& word_bottom) override;
    int CaptureInFinger(std::string& word, int& word_top, int& word_bottom) override;
    bool IsChinese(std::string_view text) override;
    void SetColourIndex(int index) override;
    void SetAbstractMode(int mode) override;
    int FillChinese(std::string& text) override;
    int FillEnglish(std::string& word) override;
    int FillUserMeaning(std::string_view word, std::string_view meaning) override;
    int FillSecondEnglish(std::string& word, int& width, int& height) override;
    int FillSecondChinese(std::string& text, int& width, int& height) override;
    void ShowFinger(int pointer_x, int word_top, int word_bottom, int screen_width, int screen_height) override;
    void ShowSecond(int left, int top, int width, int height) override;
    bool KeyFromCapture() override;
    void CopyFingerToClipboard() override;
    void AllowCapture(bool on) override;

    // The window the clipboard copy names as its owner.
    QWidget* owner = nullptr;
};
