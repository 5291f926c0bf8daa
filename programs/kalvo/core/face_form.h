// FaceForm: the splash. Shows the splash picture for 45 ticks of 100 ms (4.5 s);
// a key or a click on the picture ends it earlier. Its end enters the registered
// learner's folder and opens the main window, or opens the login window.
#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

class FaceForm : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTicks = 45;
    static constexpr int kTickMilliseconds = 100;
    // The splash picture of the installation folder (a picture drawn here when it is missing).
    static constexpr const char* kPictureFile = "splash.jpg";

    explicit FaceForm(QWidget* parent = nullptr);
    int TickCount() const { return tick_count_; }

public slots:
    void Timer1_Timer();
    void EndSplash();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Form_Load();

    QLabel* picture_ = nullptr;
    QTimer timer1_;
    int tick_count_ = 0;
    bool ended_ = false;
};
