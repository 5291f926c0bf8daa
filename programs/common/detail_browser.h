// DetailBrowser: the web view of the detail pane (webDetail). It shows the
// GB2312 pages of the detail module read from disk ("file:///<page>#<anchor>"),
// with the page's folder as the place of its pictures, and never follows a
// link itself: a link inside the page ("#dtSample") scrolls there, every other
// link is handed to the window through LinkClicked with its target as written
// in the page (GBK), so that the window plays sentence links, saves sentences
// and gives outside pages to the default browser.
#pragma once

#include <string>
#include <string_view>

#include <QTextBrowser>

#include "programs/common/api.h"

class KALVO_MODULES_API DetailBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit DetailBrowser(QWidget* parent = nullptr);

    void Stop();
    // "file:///" + a suite or POSIX path, optionally "#" + an anchor. False (and
    // an empty pane) when the page cannot be read.
    bool Navigate2(std::string_view url);
    // The page shown ("" after a failed navigation) and the anchor jumped to.
    const std::string& PagePath() const { return page_path_; }
    const std::string& Anchor() const { return anchor_; }

signals:
    void LinkClicked(const std::string& target);

private:
    void on_anchor(const QUrl& url);

    std::string page_path_;
    std::string anchor_;
};
