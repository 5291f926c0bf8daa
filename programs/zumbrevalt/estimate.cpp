#include "programs/zumbrevalt/estimate.h"

#include <cmath>
#include <numeric>

#include <QGuiApplication>

#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/retests.h"
#include "platform/notify/notify.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/common/functions.h"
#include "programs/zumbrevalt/messages.h"
#include "programs/zumbrevalt/quiz_state.h"
#include "programs/zumbrevalt/select_qt_num_form.h"
#include "programs/zumbrevalt/think_form.h"

namespace VocabularyEstimate {

std::optional<long long> VocabularySize(int asked, int missed, int pool) {
    if (asked <= 0) return std::nullopt;
    const double share = static_cast<double>(asked - missed) / asked;
    return static_cast<long long>(std::floor(share * pool));
}

void DeleteSample() {
    const std::string sample(kSampleBook);
    for (const char* ending : {"", ".lib", ".tag"}) comFunctions::DeleteFileForced(sample + ending);
}

std::unique_ptr<ThinkForm> Start(std::function<void()> unloaded) {
    QuizState& q = Quiz();
    // 1. The question count; 0 ends the program.
    {
        SelectQtNumForm dialog;
        dialog.exec();
    }
    if (q.DueWordCount <= 0) return nullptr;
    // 2 to 4. An earlier run's sample goes; a new one is drawn.
    DeleteSample();
    if (QGuiApplication::instance()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    q.PoolSize = caddock::vcGenNote50ForEvaluate(q.DueWordCount);
    if (QGuiApplication::instance()) QGuiApplication::restoreOverrideCursor();
    // 5. Without a pool nothing can be asked.
    if (q.PoolSize <= 0) {
        DeleteSample();
        platform::notify(std::string(ZbMessages::kNormalCaption), std::string(ZbMessages::kNoPool),
                         platform::NoticeIcon::None);
        return nullptr;
    }
    // 6, 7. The sample studied like a book: every word of it.
    q.IsNotebook = true;
    caddock::vcSetReviewNoteBookFlag(1);
    q.CurBook = kSampleBook;
    q.CurBookTitle = ZbMessages::kEstimateTitle;
    if (LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex) != 0 || q.BookWordCount <= 0) {
        DeleteSample();  // no quiz without words, and no estimate
        return nullptr;
    }
    q.DueWordCount = q.BookWordCount;
    q.DueWords.resize(static_cast<std::size_t>(q.DueWordCount));
    std::iota(q.DueWords.begin(), q.DueWords.end(), 0);
    // 8. The quiz window; one that cannot open the sample ends the estimate.
    auto quiz = std::make_unique<ThinkForm>(std::move(unloaded));
    if (!q.QuizWindowReady) {
        quiz.reset();
        DeleteSample();
        return nullptr;
    }
    quiz->show();
    quiz->activateWindow();
    quiz->setFocus();
    return quiz;
}

}  // namespace VocabularyEstimate
