// The rules of learner login, without the window: the learners listed from the
// "*.KVR" folders of the installation, the check of a new name, logging in (a new
// learner gets its record folder and twenty empty notebooks) and making the
// learner current in every place the suite keeps it, and the registered learner
// the splash enters directly. Every folder change is checked; a failure leaves
// the current learner as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/notify/notify.h"

namespace LearnerLogin {

// The learners of the installation folder: each "*.KVR" folder's name without
// that ending, so a name holding '.' is listed whole.
std::vector<std::string> ListLearners(const std::string& installation);

// The refusal message for a typed name ("" when it may become a learner): empty,
// a blank, more than 64 bytes, not GBK, the no-learner value, or no safe file
// name ('.', a separator, a colon, a wildcard or one of '"', '<', '>', '|', a
// control character); Chinese names are welcome, also those whose second byte
// is the backslash's.
std::string_view NewNameRefusal(std::string_view name);

struct LoginResult {
    bool logged_in = false;
    bool created = false;               // a new record folder with its notebooks
    std::string message;                // shown when not logged in (GBK)
    platform::NoticeIcon icon = platform::NoticeIcon::None;
};

// `text` as the name list holds it; `from_list` when a listed entry is selected.
// On success the learner's folder is current and KalvoGlobals names the learner.
LoginResult LogIn(std::string_view text, bool from_list);
// A name typed on the screen (UTF-8): refused when GBK cannot write it, so two
// scripts GBK lacks never fold into the same "??" learner; else LogIn.
LoginResult LogInTyped(std::string_view screen_text);

// The registered learner's folder when its name is registered and its folder
// exists (name without trailing blanks + ".kvr"); sets LearnerName and
// UserFolder as the splash's end does. "" when the login window must open.
std::string RegisteredLearnerFolder();
// Makes the learner folder current (false when it cannot be entered).
bool EnterLearnerFolder(const std::string& folder);

}  // namespace LearnerLogin
