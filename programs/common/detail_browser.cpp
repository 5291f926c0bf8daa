// The detail pane's web view over QTextBrowser.
#include "programs/common/detail_browser.h"

#include <filesystem>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/text/gbk.h"

namespace {

constexpr std::string_view kFileScheme = "file:///";

}  // namespace

DetailBrowser::DetailBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("webDetail"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &DetailBrowser::on_anchor);
}

void DetailBrowser::Stop() {
    // Pages load at once from disk; nothing is ever in flight.
}

bool DetailBrowser::Navigate2(std::string_view url) {
    std::string_view rest = url;
    if (rest.size() >= kFileScheme.size() && platform::equal_ignoring_ascii_case(rest.substr(0, kFileScheme.size()), kFileScheme))
        rest.remove_prefix(kFileScheme.size());
    std::string anchor;
    if (const std::size_t hash = rest.rfind('#'); hash != std::string_view::npos) {
        anchor = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
    }
    page_path_.clear();
    anchor_.clear();

    const std::string path = platform::resolve_path(rest);
    std::string bytes;
    std::error_code error;
    if (path.empty() || !platform::is_regular_file(path) || !platform::read_file_contents(path, bytes, error)) {
        clear();
        return false;
    }
    // Section pictures lie beside the page and are named bare.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    setSearchPaths({QString::fromStdString(folder.empty() ? std::string(".") : folder)});
    setHtml(QString::fromStdString(platform::gbk_to_utf8(bytes)));
    page_path_ = path;
    anchor_ = anchor;
    if (!anchor.empty()) scrollToAnchor(QString::fromStdString(anchor));
    return true;
}

void DetailBrowser::on_anchor(const QUrl& url) {
    // The page has no source URL, so its links arrive as written: a bare
    // "#anchor" is a jump inside the page, anything else is the window's.
    const QString text = QUrl::fromPercentEncoding(url.toEncoded());
    if (text.startsWith(QLatin1Char('#'))) {
        scrollToAnchor(text.mid(1));
        return;
    }
    emit LinkClicked(platform::utf8_to_gbk(text.toStdString()));
}
