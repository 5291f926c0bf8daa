// ReviewForm: the review window, thin over its ReviewSession. The opening builds
// the session from the program-wide study state the main window set and sets
// KalvoGlobals::FormReady to 1 when it succeeded; the window shows the session's
// current page in seven rows (word, degree icon, temporary-degree icon,
// pronunciation, meaning), the current word's three boxes, the status line and
// the page scroll bar, forwards clicks to the session, and at its unload asks
// (unless the exit buttons saved already) and closes the session.
//
// The buttons' Tags are compared exactly with the window's own table
// (btFunction_Click); none of the window's actions is a slot, so the kit's
// case-blind dispatch finds nothing here. Later dialogs reach the book data
// through Session().
//
// The class is written in files by concern (each opens with what it owns):
// review_form.cpp the opening, the modes' controls, the title band and the
// closing; review_page.cpp the rows and the page on screen; review_degrees.cpp
// degrees, learned stamps and recall modes; review_keys.cpp the hot keys;
// review_detail.cpp the detail pane and notes; review_commands.cpp the buttons'
// commands and their dialogs; review_hand_overs.cpp the practice windows, the
// desktop strip, the card program and the batch save into a notebook.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QWidget>

#include "platform/ui/canvas.h"
#include "programs/kalvo/review/key_focus.h"
#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_choice.h"
#include "programs/kalvo/review/review_session.h"
#include "window-kit/skinned_form.h"

class DetailBrowser;
class MediaControl;
class QKeyEvent;
class QLabel;
class QScrollBar;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
class CToggleGroup;
}  // namespace window_kit

class ReviewForm;

// A word, meaning or pronunciation box of a row, or one of the current word's.
class ReviewBox : public QWidget {
public:
    enum class Kind { Word, Mean, Pron, CurWord, CurMean, CurPron, LongMean };
    ReviewBox(ReviewForm* form, Kind kind, int row);
    Kind BoxKind() const { return kind_; }
    int Row() const { return row_; }
    int ScrollX() const { return scroll_x_; }  // the pronunciation's horizontal offset
    void SetScrollX(int x) { scroll_x_ = x; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ReviewForm* form_;
    Kind kind_;
    int row_;
    int scroll_x_ = 0;
};

// A degree or temporary-degree icon; its Tag holds the degree as text, "" for an empty row.
class DegreeIcon : public QWidget {
public:
    DegreeIcon(QWidget* parent, bool temporary, int row, std::function<void(int, Qt::MouseButton)> pressed);
    const QString& Tag() const { return tag_; }
    bool HasPicture() const { return !picture_.isNull(); }  // false: the icon file is missing
    // Shows degree d ("<d>.GIF", or "0<d>.GIF" for a temporary icon).
    void ShowDegree(int degree);
    void Clear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool temporary_;
    int row_;
    QString tag_;
    QPixmap picture_;
    std::function<void(int, Qt::MouseButton)> pressed_;
};

class ReviewForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit ReviewForm(QWidget* parent = nullptr);  // Form_Load
    ~ReviewForm() override;

    // Loads the window for the program-wide study state (not shown).
    static QWidget* Load();

    review::ReviewSession& Session() { return *session_; }
    window_kit::CInterface* Interface() const { return interface_.get(); }

    // The page on screen.
    void DisplayReviewPage();
    void SetMsgTitle(int page);
    void SetWordColor();
    void SetReviewFormWordColor();
    void ToResort(int sequence);
    void btResort_click() { ToResort(0); }
    void SetCurUnitNo(int position);
    // The title band shows "btWinNormal" with the full-screen background on, else "btWinMax".
    Q_INVOKABLE void HandleWinMaxButton();
    void btTurnPage_click();
    void btPrevUnit_click();
    void btNextUnit_click();
    int GetCurWordNo() const;
    int CurRow() const { return cur_row_; }

    // Degrees and stamps.
    void IncreaseDegree(int row);
    void DecreaseDegree(int row);
    void SetWordDegree(int row, int degree);
    void StampPageLearned();
    void LearnPages(int start_page, int pages);
    void LearnWholeGroup();
    void LearnCurUnit();
    int GetTotalLearnedWords() const { return session_->GetTotalLearnedWords(); }

    // Recall modes: words hidden ("btThinkWord") or meanings hidden ("btThinkMean"),
    // ended by the button that takes the start button's place.
    void StartThinkWord();
    void StartThinkMean();
    void btStopThinkWord_click();
    void btStopThinkMean_click();
    // The search and page-turning dialogs: row p mod 7 of the shown page becomes
    // current as a click on its word does.
    void SetSearchedWordToCurrent(int position);

    // The tool dialogs, placed at the window's corner and shown modally.
    void ShowDegreeRange();
    void ShowSearch();
    void ShowTurnPagePanel();
    void ShowDisplaySetting();
    void lbMsg_Click();  // the progress report
    // The word commands: marking pages of a notebook for deletion, editing the
    // current word in its book, saving it into a notebook.
    void StartBatchDelete();
    void StartModifyWord();
    void DigestCurrentWord();
    // The pages from the current one on, handed to the desktop strip or the card program.
    void SendPagesToStrip();
    void MakeCardsFromPages();
    // Display options: capitals (non-zero) once the window is open; the word
    // boxes in a font tried in the display settings, or again in the stored one.
    void ToUppercase(int value);
    void SetWordBoxFont(const platform::Font& font);
    void ApplyStoredWordFont();
    const platform::Font& WordBoxFont() const { return word_font_; }
    // Where a tool dialog goes: its bottom-right corner on the window's.
    void PlaceAtCorner(QWidget* dialog) const;

    // Saving and closing.
    void SaveAllResults();
    void SaveAndClose();
    void btWinClose_click() { SaveAndClose(); }

    // The commands of the buttons, by exact Tag; false for a Tag without one here.
    bool btFunction_Click(const QString& tag);

    // The hot keys; true when the key was consumed (the control with the focus
    // must not act on it again). The window sees every key of its controls first.
    bool Form_KeyDown(const QKeyEvent& key);
    // The practice launchers: range dialog, stamps, then the practice window.
    void StartBrowse();
    void StartSpell();
    void StartListen();
    void StartCloze();
    void StartContrast();
    // Where the range dialog counts from.
    review::RangeScope CurrentRangeScope() const;
    // False, after "没有单词在范围内", when the review list holds no words from
    // the current page on: no range dialog and no window over them.
    bool RangeHasWords();
    // The practice window asks for the pane again when it closes (500 ms later).
    void ToRefreshWebDetail();

    // Stops the window's sounds, waiting at most 2000 ms for the player to close.
    void StopPlayingSnd();
    void mciPlayer_Done();
    // Look-ups of the current word in the sentence and the reading program.
    void SearchInSentenceProgram();
    void SearchInReadingProgram();

    // The detail tabs (Tags "dtMean" .. "dtSyno").
    Q_INVOKABLE void EnableDetail(int tab, bool enabled);
    Q_INVOKABLE void SelectDetail(int tab);
    // A tab pressed: the kept page written again and shown at the tab's anchor.
    void ImgTgDetail_MouseDown(int tab);
    // A link of the detail page, as the page wrote it: sentences play, save links
    // go to the sentence program, web pages to the default browser, the rest nothing.
    void webDetail_Link(const std::string& target);
    DetailBrowser* DetailPane() const { return web_detail_; }
    // The page files shown so far (each deleted once loaded).
    const std::vector<std::string>& DetailFilesShown() const { return detail_files_shown_; }
    int DetailTab() const { return detail_tab_; }
    bool DetailEnabled(int tab) const { return detail_enabled_[static_cast<std::size_t>(tab)]; }
    // The box over the detail pane, in window coordinates.
    QRect DetailPaneRect() const;
    // Where the pointer is, in screen pixels (tests replace it).
    void SetPointerSource(std::function<QPoint()> source) { pointer_ = std::move(source); }
    QWidget* NoteBox() const { return note_box_; }
    // Stores the note box's text for the current word (when it changed).
    void SaveNote();
    bool NoteChanged() const { return note_changed_; }

    // Mouse actions of the rows (x < 0 only selects the row).
    void piWord_MouseDown(int row, Qt::MouseButton button, int shift, int x, int y);
    void Picture1_MouseDown(int row, Qt::MouseButton button);
    // A meaning: the left button plays its Chinese sound, the right one opens the
    // long-meaning box when the meaning does not fit (released: closed again).
    void piMean_MouseDown(int row, Qt::MouseButton button);
    void piMean_MouseUp(int row, Qt::MouseButton button);
    QWidget* LongMeaningBox() const { return long_mean_; }
    std::int32_t LongMeanRecord() const { return long_mean_record_; }
    void ImgDegree_MouseDown(int row, Qt::MouseButton button);
    void ImgTmpDegree_MouseDown(int row, Qt::MouseButton button);
    void hsPage_Change(int value);
    void hsPage_Scroll(int value);

    // What the tests and later dialogs look at.
    ReviewBox* Box(ReviewBox::Kind kind, int row) const;
    DegreeIcon* DegreeIconAt(int row) const { return degree_icons_[static_cast<std::size_t>(row)]; }
    DegreeIcon* TmpIconAt(int row) const { return tmp_icons_[static_cast<std::size_t>(row)]; }
    QScrollBar* PageScrollBar() const { return hsPage_; }
    QString StatusText() const;
    QString ModeTitleText() const;
    const std::string& CurWordText() const { return cur_word_text_; }
    platform::Colour WordColour(int row) const { return word_colours_[static_cast<std::size_t>(row)]; }
    int MeanWidth(int row) const { return mean_widths_[static_cast<std::size_t>(row)]; }

    // Drawing and clicks of the boxes.
    void PaintBox(ReviewBox& box, QPainter& painter);
    void BoxMouseDown(ReviewBox& box, Qt::MouseButton button, QPoint at);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildRows();
    void ApplyMode();
    void Form_Unload();
    void RepaintRow(int row);
    void RepaintCurrent();
    void ShowRowDegree(int row);
    void AfterDegreeChange(int row, int learned_before);
    void DeleteCurrentWord();
    platform::Colour DegreeColour(int degree) const;
    void ConnectExactDispatch();
    void StartRecall(int mode);
    void StopRecall(int mode);
    void ShowRecallControls(int mode, bool recalling);
    void NotYetProvided();
    void SaveRangeToNotebook();  // "btBatDigest": the range dialog, then SaveToNoteForm
    void MovePage(int page);
    void SelectRowByKey(int row);
    void TogglePointerTurn(bool forward);
    void WinMaxOrNormal();
    void ShowTipsForced();
    void ShowTips(bool forced);
    // Keeps which of the player and the speech engine a play call started.
    void NotePlayed(int result);
    review::Pressed PressedControl(QWidget* widget) const;
    // The range dialog from the current page, with the caption, prompt and "all"
    // box of a command other than practice (GBK; none: the practice texts).
    struct RangeTexts {
        std::string_view caption, prompt, all;
    };
    void AskPageRange(const RangeTexts& texts = {});
    enum class Practice { Browse, Spell, Listen, Cloze, Contrast };
    void StartPractice(Practice practice);
    void ShowDetailOf(const std::string& word);
    std::string NewDetailFile();

    std::unique_ptr<review::ReviewSession> session_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::unique_ptr<window_kit::CToggleGroup> toggles_;
    std::unique_ptr<MediaControl> media_;
    std::array<ReviewBox*, review::kRows> words_{}, means_{}, prons_{};
    std::array<DegreeIcon*, review::kRows> degree_icons_{}, tmp_icons_{};
    ReviewBox* cur_word_ = nullptr;
    ReviewBox* cur_mean_ = nullptr;
    ReviewBox* cur_pron_ = nullptr;
    QScrollBar* hsPage_ = nullptr;
    QLabel* lbMsg_ = nullptr;
    std::array<std::int32_t, review::kRows> page_records_{};
    std::array<platform::Colour, review::kRows> word_colours_{};
    std::array<int, review::kRows> mean_widths_{};
    int last_row_ = -1;
    int cur_row_ = 0;
    std::string cur_word_text_;
    int mci_busy_ = 0;
    int speaking_ = 0;
    bool unloaded_ = false;
    QWidget* detail_cover_ = nullptr;  // piWeb
    DetailBrowser* web_detail_ = nullptr;
    std::string detail_file_;
    std::vector<std::string> detail_files_shown_;
    QWidget* note_box_ = nullptr;
    int detail_tab_ = 2;
    std::array<bool, 7> detail_enabled_{};
    std::function<QPoint()> pointer_;
    bool note_changed_ = false;
    QWidget* long_mean_ = nullptr;  // piLongMean
    std::int32_t long_mean_record_ = -1;
    platform::Font word_font_;
};
