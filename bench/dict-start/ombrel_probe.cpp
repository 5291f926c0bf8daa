// The dictionary program's start as ombrel runs it, with a driver: the splash
// ended by a key at once, a word typed into the word box, "answered" printed
// when the window shows it; with "--searches N", N searches of each kind, then
// "vmhwm <kB>".
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <utility>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "programs/common/functions.h"
#include "programs/ombrel/dic_form.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/face_form.h"

namespace {

// Must be lower-case a-z, because the key codes are counted from 'a', and must match the text of
// the window's label exactly.
constexpr const char* kWord = "abandon";

// Null until a visible top-level window has this object name, which lets the driver simply ask
// again at its next tick. It is also null when the window isn't a T.
template <class T>
T* TopLevel(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name) && window->isVisible()) return qobject_cast<T*>(window);
    return nullptr;
}

// sendEvent handles the event before it returns and doesn't take ownership, so events on the stack
// are enough.
void Press(QWidget* target, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &up);
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    // The line reads like "VmHWM:   81920 kB": substr(6) drops the label, and stol skips the
    // blanks and stops before the unit.
    return -1;
}

// Goes straight to the form's core without key events. The text must be set first, since Enter
// acts on the word box's content.
void Enter(DicForm& form, const std::string& gbk) {
    form.Core().WordBoxChanged(gbk);
    form.Core().EnterPressed();
}

// Searches of every kind over the installed lists and dictionaries, each kind
// n times; after each kind its peak so far ("vmhwm <kind> <kB>").
void RunSearches(DicForm& form, int n) {
    // Each entry is two characters of two bytes, so substr(0, 2) below cuts out one whole
    // character.
    const char* chinese[] = {"\xd1\xa7\xcf\xb0", "\xd6\xd0\xb9\xfa", "\xb7\xc5\xc6\xfa", "\xb9\xa4\xd7\xf7",
                             "\xca\xb1\xbc\xe4", "\xce\xca\xcc\xe2", "\xc5\xf3\xd3\xd1", "\xbf\xec\xc0\xd6"};
    const char* english[] = {"abandon", "ability", "house", "river", "quick", "language", "world", "study"};
    const auto letter = [](int i) { return std::string(1, static_cast<char>('a' + i % 26)); };
    // The queries are built from i: "misspelt" with i = 3 gives "dbsnt3", and "patterns" with i =
    // 4 gives "e?c*", as 28 % 26 = 2. The word lists repeat after eight searches, while the number
    // in "misspelt" makes each of its queries new.
    const std::pair<const char*, std::function<void(int)>> kinds[] = {
        {"words", [&](int i) { Enter(form, english[i % 8]); }},
        {"misspelt", [&](int i) { Enter(form, letter(i) + "bsnt" + std::to_string(i)); }},
        {"chinese", [&](int i) { Enter(form, chinese[i % 8]); }},
        {"chinese-patterns", [&](int i) { Enter(form, std::string(chinese[i % 8]).substr(0, 2) + "*"); }},
        {"patterns", [&](int i) { Enter(form, letter(i) + "?" + letter(i * 7) + "*"); }},
        {"expressions", [&](int i) { Enter(form, "#" + letter(i) + "* *"); }},
        {"alike", [&](int i) {
             // The word is entered first, so the spelling check has a current word to work on.
             Enter(form, english[i % 8]);
             form.Core().SpellCheckPressed();
         }},
    };
    // The peak only grows, so each later line includes all the kinds before it; what a kind added
    // is the difference from the line above.
    std::printf("vmhwm start %ld\n", PeakResidentKb());
    for (const auto& [name, search] : kinds) {
        for (int i = 0; i < n; ++i) search(i);
        std::printf("vmhwm %s %ld\n", name, PeakResidentKb());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    int searches = 0;
    // Stops one short of the end, so a last "--searches" without a number is ignored.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--searches") == 0) searches = std::atoi(argv[i + 1]);
    QApplication application(argc, argv);
    // Closing a news window or the splash may leave no window open for a moment, which would
    // otherwise end the program. The driver therefore has to call quit itself.
    application.setQuitOnLastWindowClosed(false);
    comFunctions::InstallEventPump();
    QTimer driver;
    int stage = 0;
    // Each tick tries the current stage and moves on only when its window is there: 0 waits for
    // the splash, 1 for the main window, 2 for the answer.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        // A news window before the splash is closed as soon as it shows.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
        if (stage == 0) {
            if (faceForm* splash = TopLevel<faceForm>("faceForm")) {
                Press(splash, Qt::Key_Space, QStringLiteral(" "));
                stage = 1;
            }
        } else if (stage == 1) {
            if (DicForm* form = TopLevel<DicForm>("DicForm")) {
                QLineEdit* box = form->findChild<QLineEdit*>(QStringLiteral("teWord"));
                for (const char* c = kWord; *c; ++c) Press(box, Qt::Key_A + (*c - 'a'), QString(QChar(*c)));
                stage = 2;
            }
        } else if (stage == 2) {
            // Looked up again at each tick, so no pointer to the form is kept between ticks.
            DicForm* form = TopLevel<DicForm>("DicForm");
            QLabel* word = form ? form->findChild<QLabel*>(QStringLiteral("lbWord")) : nullptr;
            if (word && word->text() == QLatin1String(kWord)) {
                // Printed and flushed before any searches, so the reader's time covers the start
                // alone. Without the flush the line would wait in the buffer, as stdout is a pipe
                // there.
                std::printf("answered\n");
                std::fflush(stdout);
                if (searches > 0) {
                    RunSearches(*form, searches);
                }
                driver.stop();
                form->close();
                QCoreApplication::quit();
            }
        }
    });
    // Started before Main, so ticks can arrive as soon as events are handled inside it.
    driver.start(1);
    if (!DICMAIN::Main().splash_shown) return 1;
    const int code = application.exec();
    // Released while the QApplication still exists; it is destroyed only when main returns.
    DICMAIN::RemovePronFont();
    DICMAIN::InstanceRegistration.reset();
    return code;
}
