/*
 * Lets the learner pick a notebook for one word and stores it there. The constructor fills the
 * list and restores the last choices, Init supplies the word's texts and must run before OK, and
 * btOk_click checks, remembers the choice, asks about a repeat and stores. The learner and the
 * studied notebook are taken from the target given at construction, not looked up again at OK.
 */
#include "programs/kalvo/review/single_digest_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "platform/notify/notify.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/single_digest.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

namespace {
constexpr const char* kCheckRepeat = "CheckRepeat";
constexpr int kWordPointSize = 12;
}  // namespace

// studied_ is computed from the member opened_on_, since the parameter has been moved from. It is
// -1 when a book is studied, so no row of the list can equal it.
SingleDigestForm::SingleDigestForm(StudyTarget opened_on, QWidget* parent)
    : ReviewDialog(window_kit::kSingleDigestFormTable, parent),
      opened_on_(std::move(opened_on)),
      studied_(opened_on_.notebook ? opened_on_.notebook_no : -1) {
    opened_on_.PinLearner();
    setWindowFlag(Qt::Tool);  // not in the task bar
    lbWord_ = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbWord", 0));
    if (lbWord_) {
        QFont font = lbWord_->font();
        font.setBold(true);
        font.setPointSize(kWordPointSize);
        lbWord_->setFont(font);
    }
    lsvNotebook_ = PlaceOwn(new QTreeWidget(this), "lsvNotebook");
    lsvNotebook_->setColumnCount(2);
    lsvNotebook_->setRootIsDecorated(false);
    lsvNotebook_->header()->hide();
    lsvNotebook_->setColumnWidth(0, lsvNotebook_->width() - 80);  // the count in the rest
    // The list must be filled before a row can be chosen. A row's position serves as its notebook
    // number, so stored notebook 3 selects the fourth row; if there is no such row, nothing is
    // selected here.
    comFunctions::FillNotebookList(lsvNotebook_, "");
    if (QTreeWidgetItem* item = lsvNotebook_->topLevelItem(review::DefaultDigestNotebook()))
        lsvNotebook_->setCurrentItem(item);
    connect(lsvNotebook_, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });  // lsvNotebook_DblClick
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    // The boxes join the group before SelectButton sets the stored state by name.
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse();
    checkboxes_->SelectButton(kCheckRepeat, review::DefaultCheckRepeat() ? 1 : 0);
}

// Releases the group while the check boxes still exist; the QWidget base deletes the child widgets
// only afterwards.
SingleDigestForm::~SingleDigestForm() { checkboxes_.reset(); }

// The texts are kept as given for the later store; only the label receives the converted form.
void SingleDigestForm::Init(const std::string& word, const std::string& meaning, const std::string& pron) {
    word_ = word;
    meaning_ = meaning;
    pron_ = pron;
    if (lbWord_) lbWord_->setText(Screen(word_));
}

// Gives the row's position as the notebook number, or -1 when no row is current, which btOk_click
// turns away.
int SingleDigestForm::SelectedNotebook() const {
    QTreeWidgetItem* item = lsvNotebook_->currentItem();
    return item ? lsvNotebook_->indexOfTopLevelItem(item) : -1;
}

bool SingleDigestForm::CheckRepeat() const { return checkboxes_->IsSelected(kCheckRepeat); }

void SingleDigestForm::ToggleCheckRepeat() { checkboxes_->ChangeSelection(kCheckRepeat); }

void SingleDigestForm::btOk_click() {
    const int notebook = SelectedNotebook();
    if (notebook < 0 || notebook >= review::kDigestNotebooks) return;
    // This object lives until the function returns, so the check, the saved settings and the store
    // all happen within its scope. If the folder can't be entered, nothing is written and the
    // dialog stays open.
    const InLearnerFolder in_learner(opened_on_);
    if (!in_learner.Entered()) return;
    const review::DigestCheck check = review::CheckDigest(notebook, studied_, CheckRepeat(), word_);
    if (check == review::DigestCheck::Studied) {
        platform::notify({comInterface::NormalCaption(), std::string(ReviewMessages::kDigestStudied),
                          platform::NoticeIcon::None, platform::NoticeButtons::Ok});
        return;
    }
    // Saved before the question, so answering No still keeps the choice for next time, while the
    // refusal above leaves the old one in place.
    review::RememberDigestChoice(notebook, CheckRepeat());
    if (check == review::DigestCheck::Repeated &&
        platform::notify({comInterface::NormalCaption(), std::string(ReviewMessages::kDigestRepeat),
                          platform::NoticeIcon::Question, platform::NoticeButtons::YesNo}) != platform::kAnswerYes)
        return;
    // The dialog closes as accepted whatever the store returned; stored_ carries the actual
    // outcome.
    stored_ = review::StoreDigest(notebook, word_, meaning_, pron_);
    accept();
}

void SingleDigestForm::btCancel_click() { reject(); }

void SingleDigestForm::btWinClose_click() { btCancel_click(); }
