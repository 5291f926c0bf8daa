// The window the capture bench points at: English words in read-only lines,
// readable on the accessibility bus (at the top BENCH_WORDS_TOP names, if set). It prints "at <word> <x> <y>" for the
// middle of each word, then "ready".
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("capture bench words");
    const char* top = std::getenv("BENCH_WORDS_TOP");
    window.setGeometry(0, top ? std::atoi(top) : 60, 1000, top ? 200 : 660);  // below the toolbar's place
    constexpr int kPerLine = 8;
    const QStringList words = app.arguments().mid(1);
    std::vector<QLineEdit*> lines;
    for (int first = 0; first < words.size(); first += kPerLine) {
        auto* line = new QLineEdit(words.mid(first, kPerLine).join(QLatin1Char(' ')), &window);
        line->setReadOnly(true);
        QFont font = line->font();
        font.setPixelSize(16);
        line->setFont(font);
        line->setGeometry(10, 10 + static_cast<int>(lines.size()) * 24, 900, 22);
        lines.push_back(line);
    }
    window.show();
    QTimer::singleShot(1500, [&] {
        for (int i = 0; i < words.size(); ++i) {
            QLineEdit* line = lines[static_cast<std::size_t>(i / kPerLine)];
            const int offset = static_cast<int>(line->text().indexOf(words[i] + (i % kPerLine == kPerLine - 1 || i + 1 == words.size() ? "" : " ")));
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
            if (!accessible || !accessible->textInterface()) continue;
            const QRect first = accessible->textInterface()->characterRect(offset + 1);
            std::printf("at %s %d %d\n", words[i].toUtf8().constData(), first.center().x(), first.center().y());
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return app.exec();
}
