// The main window opened for a test and closed (unloaded) at its end.
#pragma once

#include <QApplication>
#include <QPointer>

#include "programs/kalvo/core/main_form.h"

struct OpenMain {
    QPointer<MainForm> form;
    OpenMain() {
        form = new MainForm();
        form->show();
    }
    ~OpenMain() {
        if (form) form->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    MainForm* operator->() const { return form; }
    operator MainForm*() const { return form; }
};
