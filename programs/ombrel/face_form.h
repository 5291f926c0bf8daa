// faceForm: the dictionary's splash. A borderless picture of 7725 x 4620 twips
// centred on the screen for at most 3000 ms; a click or any key ends it
// earlier. Whichever comes first ends it once and opens the main window.
#pragma once

#include <functional>

#include <QTimer>
#include <QWidget>

class QLabel;

class faceForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTimerMilliseconds = 3000;
    static constexpr int kWidth = 515, kHeight = 308;  // 7725 x 4620 twips

    explicit faceForm(QWidget* parent = nullptr);
    bool Ended() const { return ended_; }
    // What the splash's end runs; StartMainWindow unless a test replaces it.
    static std::function<void()>& OnEnd();

    // Reads the start settings and loads and shows the main window.
    static void StartMainWindow();

public slots:
    void Timer1_Timer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();
    void EndSplash();

    QLabel* Picture1 = nullptr;
    QTimer Timer1;
    bool ended_ = false;
};
