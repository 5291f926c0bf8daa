/*
 * Runs the digest, either storing at once into a given notebook or letting the learner choose in a
 * dialog. RunDigest reads the hand-over and turns away one that is missing or has no word; after
 * that both ways build a StoreRequest and pass it to Digest::Store. The form keeps the last
 * outcome, which RunDigest reads after the dialog has closed. Text is GBK in the requests and
 * Unicode in the widgets, so it is converted on the way in and out.
 */
#include "programs/kalvo/books/digest_form.h"

#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "common/text/strings.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/books/transfer_messages.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Screen and Gbk are the two crossings between stored text and widgets. GBK bytes put straight
// into a QString would show as garbage.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

void SetLabel(QWidget* window, const char* name, const QString& text) {
    // The cast gives null for a control that is absent or no label, and then nothing is changed.
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(window, name, 0))) label->setText(text);
}

// The repeat test's question: a message box with a display, else No.
bool AskRepeat(std::string_view question) {
    // Without an application no box can be shown. The question goes to standard error and counts
    // as no, so a repeated word is not added unasked.
    if (!qApp) {
        std::cerr << "kalvo: " << platform::gbk_to_utf8(question) << " No (no display)\n";
        return false;
    }
    const int answer = platform::notify({comInterface::NormalCaption(), std::string(question),
                                         platform::NoticeIcon::Question, platform::NoticeButtons::YesNo});
    return answer == platform::kAnswerYes || answer == platform::kAnswerOk;
}

}  // namespace

// The body reads the members, not the parameters, which are empty once moved from. The order
// matters further down: the notebook list is filled before a row is chosen, and the radio group
// has its buttons before one is selected.
DigestForm::DigestForm(std::string learner_folder, Digest::HandOver hand_over, QWidget* parent)
    : NotebookDialog(window_kit::kDigestFormTable, parent),
      learner_folder_(std::move(learner_folder)),
      hand_over_(std::move(hand_over)) {
    repeat_ = std::make_unique<window_kit::CRadioGroup>();
    repeat_->AddRadioButtons(this, "ImgOpRepeatMode");
    repeat_->ConnectMouse();
    teMean_ = PlaceOver<QPlainTextEdit>("fmMean", "teMean");
    // The edit box works with LF line ends, so CR LF is turned into LF here and back again in
    // btOk_click.
    teMean_->setPlainText(Screen(hand_over_.meaning).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    lsvNotebook_ = PlaceOver<QTreeWidget>("fmNotebook", "lsvNotebook");
    lsvNotebook_->setRootIsDecorated(false);
    lsvNotebook_->setHeaderLabels({Screen(NotebookMessages::kNotebookColumn), Screen(NotebookMessages::kWordCountColumn)});
    // The last column must not stretch, or it would override the fixed 90 pixels; the first column
    // takes the width that is left.
    lsvNotebook_->header()->setStretchLastSection(false);
    lsvNotebook_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lsvNotebook_->header()->resizeSection(1, 90);
    comFunctions::FillNotebookList(lsvNotebook_, {});
    connect(lsvNotebook_, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });
    // A row's position is its notebook number, so the list must keep that order. topLevelItem
    // gives null for a row that does not exist, and then nothing is preselected.
    if (QTreeWidgetItem* row = lsvNotebook_->topLevelItem(Digest::DefaultNotebook(hand_over_.application)))
        lsvNotebook_->setCurrentItem(row);
    if (auto* word = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnWord", 0))) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        font.setBold(true);
        word->setFont(font);
        word->setText(Screen(hand_over_.word));
    }
    // Drops the last four bytes of the folder name for display: "test.abc" shows as "test". A name
    // of four bytes or fewer is shown whole.
    const std::string learner =
        learner_folder_.size() > 4 ? learner_folder_.substr(0, learner_folder_.size() - 4) : learner_folder_;
    SetLabel(this, "pnUser",
             Screen(std::string(TransferMessages::kDigestUserBefore) + learner +
                    std::string(TransferMessages::kDigestUserAfter)));
    repeat_->SelectButton(QString::fromStdString(Digest::RepeatMode(hand_over_.application)));
}

// The radio group refers to controls of this form, so it goes first, while they still exist.
// Deleting it needs its full type, which this file includes.
DigestForm::~DigestForm() { repeat_.reset(); }

int DigestForm::SelectedNotebook() const {
    QTreeWidgetItem* item = lsvNotebook_->currentItem();
    // In Qt the current row need not be a selected one, so both are tested; otherwise a store
    // could go to a row that is not highlighted.
    return item && item->isSelected() ? lsvNotebook_->indexOfTopLevelItem(item) : -1;
}

// The request is built afresh on every press, so after a refusal the learner can change the
// notebook or the meaning and press OK again.
void DigestForm::btOk_click() {
    const int notebook = SelectedNotebook();
    if (notebook < 0) {
        NotebookManager::Say(NotebookMessages::kChooseANotebook, platform::NoticeIcon::Warning);
        return;
    }
    Digest::StoreRequest request;
    request.learner_folder = learner_folder_;
    request.notebook = notebook;
    request.application = hand_over_.application;
    request.word = hand_over_.word;
    request.pronunciation = hand_over_.pronunciation;
    // StoredMeaning looks for CR LF to find the end of the first line. With bare LF the whole box
    // would count as one line.
    request.meaning_text = Gbk(teMean_->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    request.repeat_mode = repeat_->GetSelectedTag().toStdString();
    // Kept even when the dialog stays open, so cancelling after a refusal still reports that
    // refusal and not a store.
    outcome_ = Digest::Store(request, AskRepeat);
    if (Digest::EndsDigest(outcome_, false)) accept();
}

namespace Digest {

// Looks only at environment variables, because the answer is needed before a QApplication exists.
bool DisplayAvailable() {
    // Qt's screenless platforms would hold a question open that nobody can see.
    const char* platform_name = std::getenv("QT_QPA_PLATFORM");
    // getenv gives null for a variable that is not set, and a string must not be built from null.
    const std::string platform(platform_name ? platform_name : "");
    // Only the beginning is compared, since Qt lets options follow the platform's name after a
    // colon.
    if (platform.starts_with("offscreen") || platform.starts_with("minimal")) return false;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty names no display.
        if (value && *value) return true;
    }
    return false;
}

// The hand-over is checked before the mode is looked at, so neither mode goes on without a word.
// Exits that store nothing for lack of a file, a word or a display say so in the note.
RunResult RunDigest(const std::string& learner_folder, int notebook, const std::string& hand_over_path) {
    RunResult result;
    cmKalvoCommon::SetUserFolder(learner_folder);
    const std::optional<HandOver> hand_over = ReadHandOver(hand_over_path);
    if (!hand_over) {
        platform::notify(comInterface::NormalCaption(), std::string(TransferMessages::kNoHandOver),
                         platform::NoticeIcon::Warning);
        result.note = "digest: the hand-over file is missing or unreadable; nothing stored";
        return result;
    }
    // A hand-over without a word would store an empty record.
    if (brambix::TrimBlanks(hand_over->word).empty()) {
        platform::notify(comInterface::NormalCaption(), std::string(TransferMessages::kNoHandOver),
                         platform::NoticeIcon::Warning);
        result.note = "digest: the hand-over file names no word; nothing stored";
        return result;
    }
    // Zero is a real notebook, so only a negative number leads to the dialog. The upper limit is
    // not tested here; the caller keeps to 19.
    if (notebook >= 0) {
        StoreRequest request;
        request.learner_folder = learner_folder;
        request.notebook = notebook;
        request.application = hand_over->application;
        request.word = hand_over->word;
        request.pronunciation = hand_over->pronunciation;
        // All meaning lines go in; Store itself cuts them down to the first, as it does for the
        // dialog.
        request.meaning_text = hand_over->meaning;
        request.repeat_mode = RepeatMode(hand_over->application);
        request.direct = true;
        // True for a real store alone: a no, a refusal and a write error all give false.
        result.stored = Store(request, AskRepeat) == StoreOutcome::kStored;
        return result;
    }
    // Qt cannot create a widget without a QApplication, so this test must come before the form is
    // made.
    if (!qApp) {
        result.dialog_shown = false;
        result.note = "digest: no display to ask for the notebook; nothing stored";
        return result;
    }
    DigestForm form(learner_folder, *hand_over);
    result.dialog_shown = true;
    // exec returns once the dialog is closed. The form is still alive then, so its outcome can be
    // read; a cancel without any try leaves kNotStored.
    form.exec();
    result.stored = form.Outcome() == StoreOutcome::kStored;
    return result;
}

}  // namespace Digest
