// MainForm: the hub of the main program. It shows the learner and the current
// book or notebook; its function buttons (by Tag) open the other parts of the
// program (NeighbourWindows), start the sibling programs from the installation
// folder by argument list (the recall quiz, waited for with the main window
// hidden; the card program and the record upgrade, not waited for), and lead
// into the review window (review_roads.cpp). While another window stands in its
// place the main window is hidden and comes back when that window goes. Closing
// it (its unload) ends the program: dictionaries closed, the screen face "pron"
// removed, the notebook-in-use flags cleared, notebooks 0 to 20 repaired and the
// installation's temporary files deleted.
//
// The current folder is the learner's folder while the window lives.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/notify.h"
#include "programs/kalvo/core/road_messages.h"
#include "window-kit/skinned_form.h"

class QLabel;

namespace window_kit {
class CInterface;
class CLinkGroup;
}  // namespace window_kit

class MainForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);  // Form_Load
    ~MainForm() override;

    // The loaded main window (nullptr before its load and after its unload).
    static MainForm* Current();

    QLabel* UserLabel() const;
    std::string CurrentBookText() const;  // the current-book panel (GBK)
    const std::string& ManageUserMode() const { return manage_user_mode_; }

    // Called by the other windows.
    void NotebookSelected();
    void SetManageUserMode(const std::string& mode);
    void BookSelected();
    void EnableLearnButtons(bool enabled);
    void CopyDirFile();

    // The roads into the review window (review_roads.cpp).
    void StartFirstLearning();
    void StartGroupLearning();
    void ToReviewBook();
    void CloseMainWindow();

    // The user-management road: the chooser of the four actions, then the action.
    void OpenManageUser();
    // "ChangeUser": the login window for another learner, then the window
    // renewed for the learner now current (the previous one after a cancel).
    void ChangeLearner();
    // The record-upgrade program, not waited for ("Upgrade").
    void StartRecordUpgrade();
    // The recall quiz on the current book ("btTest" with the quiz chosen): the
    // task file written, the quiz run and waited for with the main window hidden.
    void RunRecallQuiz();

    // The installation's temporary files: "tmpfile/tmp*.*" and "tmp*.*" (regular
    // files only, by absolute path).
    static void DeleteTemporaryFiles(const std::string& installation);

public slots:
    void HandleWinMaxButton();
    void btWinHelp_click();
    void btFerranquist_click();  // card making; with no words its message

    void btSelectBook_click();
    void btNoteBook_click();
    void btNewWords_click() { StartFirstLearning(); }
    void btPlanNew_click() { StartGroupLearning(); }
    void btReviewBook_click() { ToReviewBook(); }
    void btTest_click();
    void btGame_click();
    void btRearrangeBook_click();
    void btConvertToBook_click();
    void btCopySound_click();
    void btManageUser_click() { OpenManageUser(); }
    void btWinClose_click() { CloseMainWindow(); }
    void btWinMax_click();
    void btWinNormal_click() { btWinMax_click(); }
    void btWinMin_click();
    void btEvaluate_click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Unload();
    void ShowCurrentBook();  // the panel's text for the current book or notebook
    void RestoreDefaultBook();  // the stored book made current again, the buttons set
    void ReadWordFont();        // the learner's font of the word boxes into KalvoGlobals
    void LoadLinkAddresses();   // the web and mail links' addresses from the installation's settings
    void SetPanelText(std::string_view gbk);
    bool HasWords() const;

    // Loads a window over the grey cover; when its load set FormReady to 1, shows
    // it in place of the main window (true), else unloads it.
    // `before_show` runs on the prepared window before it is shown.
    bool OpenInPlaceOfMain(const std::function<QWidget*()>& load, std::string_view caption = {},
                           const std::function<void(QWidget*)>& before_show = {});
    // Opens the review window for the variables the road has set (the notice
    // when there is no review window yet): shown or not.
    bool OpenReviewWindow(std::string_view caption = {}, const std::function<void(QWidget*)>& before_show = {});
    // The common start of the learning roads: no group, the grade setting read.
    void StartLearningRoad();
    void EmptyMistakesNotebookAndEnd();
    // Shows a loaded window in place of the main window, which comes back when it goes.
    void ShowInPlaceOfMain(QWidget* window);
    void ReturnFromWindow();
    // The selector for the current book into its selection file; the numbers chosen.
    std::vector<std::int32_t> RunSelection(int learned_only, const std::string& mode);

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CLinkGroup> links_;
    std::string manage_user_mode_;
    bool unloaded_ = false;
};

// The road from a login or the splash into the main window, for
// KalvoGlobals::LearnerName, whose folder is current: the sound-folder check,
// the grey cover while the main window loads, the user label "用户：" + name,
// the main window shown.
void OpenMainWindow();

