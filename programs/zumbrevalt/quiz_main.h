// KalvoTestMain::Main, the quiz's start: the title "Zumbrevalt" held for the
// whole run (a second quiz is refused, and the launcher sees that a quiz runs),
// the installation folder current, the libraries, the phonetic face, sound, the
// tray launcher, the learner with his folder current, then the command line:
// "AutoTest" (the due re-tests of the learner's default book), "Evaluate" (the
// vocabulary estimate) or the name of the main program's quiz task file.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presence/presence.h"
#include "programs/zumbrevalt/quiz_state.h"

namespace KalvoTestMain {

inline constexpr std::string_view kAutoTestKeyword = "AutoTest";
inline constexpr std::string_view kEstimateKeyword = "Evaluate";
inline constexpr std::string_view kEstimateBook = "note50";

struct StartResult {
    bool ready = false;  // every step done: the mode's first window comes next
    int exit_code = 0;
};

// The task file's book and title. Each is one read of at most 89 bytes (a
// longer line goes on in the next read), trimmed and cut at its first NUL;
// both empty when the name leaves the installation or the file cannot be read.
// A book line that is no plain book id (comFunctions::IsBookId) gives no book.
struct QuizTask {
    std::string book;
    std::string title;  // GBK
};
QuizTask ReadQuizTask(const std::string& installation, std::string_view name);

// `arguments` without the program's name; needs a QApplication.
StartResult Main(const std::vector<std::string>& arguments);

// Held from the start to the end of the run.
inline std::unique_ptr<platform::presence::Registration> InstanceRegistration;
// The phonetic face added at start; the set-up window's unload removes it.
void RemovePronFont();

}  // namespace KalvoTestMain
