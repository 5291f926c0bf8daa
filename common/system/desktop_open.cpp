// Help topics, web pages, mail and text files through the desktop's opener.
#include "common/system/desktop_open.h"

#include <filesystem>

#include "common/system/desktop_entry.h"
#include "common/system/launch.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"

namespace brambix {

using namespace system_detail;

namespace {

constexpr std::string_view kTopicSeparator = "::";
constexpr std::string_view kHelpExtension = ".chm";
// A help file's first page: at the top of its folder, or among its pages
// ("htmlsrc", where the installation keeps them).
constexpr std::string_view kHelpIndexPages[] = {"index.htm", "htmlsrc/index.htm"};
constexpr std::string_view kHelpFolder = "help";

// 找不到可以打开该文件的程序。请您自己用文字处理软件打开文件。
constexpr std::string_view kNoViewerText =
    "\xD5\xD2\xB2\xBB\xB5\xBD\xBF\xC9\xD2\xD4\xB4\xF2\xBF\xAA\xB8\xC3\xCE\xC4\xBC\xFE\xB5\xC4\xB3\xCC\xD0\xF2\xA1\xA3"
    "\xC7\xEB\xC4\xFA\xD7\xD4\xBC\xBA\xD3\xC3\xCE\xC4\xD7\xD6\xB4\xA6\xC0\xED\xC8\xED\xBC\xFE\xB4\xF2\xBF\xAA\xCE\xC4\xBC\xFE\xA1\xA3";

// The schemes a URL may have; anything else (a program's own scheme, a
// javascript: link) is not handed to the desktop.
constexpr std::string_view kAllowedSchemes[] = {"http", "https", "file", "mailto"};

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && platform::equal_ignoring_ascii_case(text.substr(0, prefix.size()), prefix);
}

// Opens the target; when the desktop cannot, the learner is told so.
bool open_or_tell(const std::string& target) {
    if (open_with_desktop(target) == platform::kProcessStarted) return true;
    tell_opener_failed();
    return false;
}

bool is_alphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

namespace desktop_detail {

std::string help_page_path(std::string_view help_path) {
    std::size_t separator = help_path.find(kTopicSeparator);
    if (separator == std::string_view::npos) {
        // A help file alone opens its first page, beside the pages or above them.
        for (std::string_view page : kHelpIndexPages) {
            std::string found = help_page_path(std::string(help_path) + std::string(kTopicSeparator) + std::string(page));
            if (!found.empty()) return found;
        }
        return {};
    }
    std::string_view file = help_path.substr(0, separator);
    std::string_view topic = help_path.substr(separator + kTopicSeparator.size());

    std::string name = platform::suite_name_part(file);
    if (name.size() > kHelpExtension.size() &&
        starts_with_ignoring_case(std::string_view(name).substr(name.size() - kHelpExtension.size()), kHelpExtension))
        name.resize(name.size() - kHelpExtension.size());
    if (!plain_file_name(name)) return {};

    platform::SuitePath page = platform::parse_suite_path(topic);
    if (page.drive != 0 || page.absolute || page.components.empty() || page.trailing_separator) return {};
    std::string relative = name;
    for (const std::string& component : page.components) {
        if (!plain_file_name(component)) return {};
        relative += "\\" + component;
    }
    std::string base = platform::installation_folder() + "/" + std::string(kHelpFolder);
    std::string resolved = platform::resolve_path(relative, base);
    return platform::is_regular_file(resolved) ? resolved : std::string();
}

std::string browser_url(std::string_view url) {
    if (url.empty() || has_control_character(url) || !platform::is_valid_gbk(url)) return {};
    std::string text = platform::gbk_to_utf8(url);
    std::size_t colon = text.find(':');
    std::size_t path_start = text.find_first_of("/?#");
    if (colon == std::string::npos || (path_start != std::string::npos && path_start < colon)) {
        // No scheme: a bare address, as browsers take "www.x.cn".
        return is_alphanumeric(text.front()) ? "http://" + text : std::string();
    }
    std::string_view scheme = std::string_view(text).substr(0, colon);
    for (std::string_view allowed : kAllowedSchemes)
        if (platform::equal_ignoring_ascii_case(scheme, allowed)) return text;
    return {};
}

std::string mail_url(std::string_view address, std::string_view subject) {
    std::string url = "mailto:" + percent_encode(platform::gbk_to_utf8(address), "@");
    if (!subject.empty()) url += "?subject=" + percent_encode(platform::gbk_to_utf8(subject));
    return url;
}

}  // namespace desktop_detail

std::intptr_t vcHtmlHelp(std::string_view help_path) {
    std::string page = desktop_detail::help_page_path(help_path);
    if (page.empty()) return 0;
    std::string url = "file://" + percent_encode(std::filesystem::absolute(page).string(), "/");
    return open_or_tell(url) ? 1 : 0;
}

int vcHttpPage(std::string_view url) {
    std::string target = desktop_detail::browser_url(url);
    if (target.empty()) return -1;
    return open_or_tell(target) ? 0 : -1;
}

int vcSendMailTo(std::string_view address, std::string_view subject) {
    return open_or_tell(desktop_detail::mail_url(address, subject)) ? 0 : -1;
}

int vcDispFileInWordpad(std::string_view file_path) {
    std::string path = platform::resolve_path(file_path);
    if (path.empty()) return start_result_code(platform::kProcessBadArgument);
    // Absolute, so the opener never reads the path as one of its options.
    std::error_code error;
    std::string absolute = std::filesystem::absolute(path, error).string();
    if (error) return start_result_code(platform::kProcessBadArgument);
    int started = open_with_desktop(absolute);
    if (started == platform::kProgramMissing || started == platform::kProgramNotExecutable)
        return platform::notify("", std::string(kNoViewerText));
    if (started != platform::kProcessStarted) tell_opener_failed();
    return start_result_code(started);
}

}  // namespace brambix
