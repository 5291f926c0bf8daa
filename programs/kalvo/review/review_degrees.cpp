// The review window's degrees and learned stamps: a row's degree raised,
// lowered or typed (the session stores it and stamps the page or unit), the
// temporary degrees, the stamps of pages, groups and units with the status
// line that counts them, and the two recall modes (words or meanings hidden)
// with the buttons they switch.
#include "programs/kalvo/review/review_form.h"

#include "programs/kalvo/review/review_form_parts.h"
#include "window-kit/interface.h"

namespace {

using namespace review_window;

// What a recall mode switches off besides the other start button.
constexpr const char* kOffDuringRecall[] = {"btBrowse", "btSpell",  "btListen",    "btContrast",
                                            "btCloze",  "btDelete", "btBatDelete", "btReSort"};
struct RecallButtons {
    const char* start;
    const char* stop;
    const char* other_start;
};
constexpr RecallButtons RecallButtonsOf(int mode) {
    return mode == kWordsHidden ? RecallButtons{"btThinkWord", "btStopThinkWord", "btThinkMean"}
                                : RecallButtons{"btThinkMean", "btStopThinkMean", "btThinkWord"};
}

}  // namespace

void ReviewForm::ShowRowDegree(int row) {
    const auto r = static_cast<std::size_t>(row);
    const review::PageRow page_row = session_->PageRows()[r];
    degree_icons_[r]->ShowDegree(page_row.degree);
    word_colours_[r] = DegreeColour(page_row.degree);  // a marked word too, until the page is shown again
    words_[r]->update();
}

void ReviewForm::AfterDegreeChange(int row, int learned_before) {
    ShowRowDegree(row);
    if (session_->FirstLearning()) {
        if (session_->NewlyLearnedPages() != learned_before) SetMsgTitle(session_->CurPage());
    } else if (session_->HasUnits()) {
        SetMsgTitle(session_->CurPage());
    }
}

void ReviewForm::IncreaseDegree(int row) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->IncreaseDegree(row);
    AfterDegreeChange(row, before);
}

void ReviewForm::DecreaseDegree(int row) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->DecreaseDegree(row);
    AfterDegreeChange(row, before);
}

void ReviewForm::SetWordDegree(int row, int degree) {
    if (row < 0 || row >= kRows || degree_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    const int before = session_->NewlyLearnedPages();
    session_->SetWordDegree(row, degree);
    AfterDegreeChange(row, before);
}

void ReviewForm::ImgDegree_MouseDown(int row, Qt::MouseButton button) {
    if (button == Qt::LeftButton)
        IncreaseDegree(row);
    else
        DecreaseDegree(row);
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0);
}

void ReviewForm::ImgTmpDegree_MouseDown(int row, Qt::MouseButton button) {
    if (row < 0 || row >= kRows || tmp_icons_[static_cast<std::size_t>(row)]->Tag().isEmpty()) return;
    if (session_->StepTmpDegree(row, button == Qt::LeftButton))
        tmp_icons_[static_cast<std::size_t>(row)]->ShowDegree(session_->PageRows()[static_cast<std::size_t>(row)].tmp_degree);
    if (row != cur_row_) piWord_MouseDown(row, Qt::LeftButton, 0, 0, 0);
}

void ReviewForm::StampPageLearned() {
    const int before = session_->NewlyLearnedPages();
    session_->StampPageLearned();
    if (session_->NewlyLearnedPages() != before) SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnPages(int start_page, int pages) {
    session_->LearnPages(start_page, pages);
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnWholeGroup() {
    session_->LearnWholeGroup();
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::LearnCurUnit() {
    session_->LearnCurUnit();
    SetMsgTitle(session_->CurPage());
}

void ReviewForm::StartThinkWord() { StartRecall(kWordsHidden); }
void ReviewForm::StartThinkMean() { StartRecall(kMeaningsHidden); }
void ReviewForm::btStopThinkWord_click() { StopRecall(kWordsHidden); }
void ReviewForm::btStopThinkMean_click() { StopRecall(kMeaningsHidden); }

void ReviewForm::StartRecall(int mode) {
    session_->StartRecall(mode);
    // What is on screen counts as studied.
    if (session_->FirstLearning())
        StampPageLearned();
    else if (session_->HasUnits())
        LearnCurUnit();
    ShowRecallControls(mode, true);
}

void ReviewForm::StopRecall(int mode) {
    session_->StopRecall();
    ShowRecallControls(mode, false);
}

void ReviewForm::ShowRecallControls(int mode, bool recalling) {
    // The current word's boxes would tell what the rows hide.
    for (ReviewBox* box : {cur_word_, cur_mean_, cur_pron_}) box->setVisible(!recalling);
    for (int row = 0; row < kRows; ++row) RepaintRow(row);
    // The stop button takes the start button's place.
    const RecallButtons buttons = RecallButtonsOf(mode);
    interface_->HideButton(recalling ? buttons.start : buttons.stop);
    interface_->ShowButton(recalling ? buttons.stop : buttons.start);
    if (!recalling) interface_->EnableButton(buttons.start, true);
    interface_->EnableButton(buttons.other_start, !recalling);
    for (const char* tag : kOffDuringRecall) interface_->EnableButton(tag, !recalling);
}
