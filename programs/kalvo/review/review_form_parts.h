// What the files of the review window (review_form.cpp and its review_*.cpp
// siblings) share among themselves and nothing else includes: the screen text
// of a GBK string, the grey of words marked for deletion, the recall modes'
// numbers and the detail tabs' Tags.
#pragma once

#include <string_view>

#include <QString>

#include "platform/text/gbk.h"
#include "platform/ui/canvas.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/review_session.h"

namespace review_window {

namespace M = ReviewMessages;
using review::kRows;

inline QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// Words marked for deletion: the grey of an application's workspace.
inline constexpr platform::Colour kMarkedGrey = platform::rgb(171, 171, 171);
// Recall modes: words hidden, meanings hidden.
inline constexpr int kWordsHidden = 1;
inline constexpr int kMeaningsHidden = 2;
inline constexpr const char* kDetailTags[7] = {"dtMean", "dtEMean", "dtSample", "dtPhrase", "dtVary", "dtRoot", "dtSyno"};

}  // namespace review_window
