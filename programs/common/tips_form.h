// The tips viewer: qvxtipsbas keeps the configuration a window sets (tips file
// relative to the installation folder, the settings application, section and
// key of its show-tips setting, help page, check-box caption, help button) and
// shows QvxTipsForm, one tip a line of the file (blank lines too), paging with
// wrap-around. The check box writes the show-tips setting at once: "-1" shown,
// "0" not; absent counts as shown, a value that is not a number as not shown.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>

#include "programs/common/api.h"

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

namespace qvxtipsbas {

struct TipsConfiguration {
    std::string tips_file;
    std::string application;
    std::string section;
    std::string key;
    std::string help_page;
    std::string caption;
    bool show_help = false;
};

KALVO_MODULES_API void ConfigureTips(std::string_view tips_file, std::string_view application,
                                     std::string_view section, std::string_view key, std::string_view help_page,
                                     std::string_view caption, bool show_help);
KALVO_MODULES_API const TipsConfiguration& Configuration();
// Whether the show-tips setting asks for the window.
KALVO_MODULES_API bool ShowTipsSetting();
// Modal, when forced or when the setting is on.
KALVO_MODULES_API void ShowTips(bool force);

// The tips of a file's text: every line (CR LF, LF or CR), blank ones included.
KALVO_MODULES_API std::vector<std::string> TipLines(std::string_view text);
// "请仔细看以下使用要点，(共<n>条)，以便尽快学会本软件" (GBK).
KALVO_MODULES_API std::string TotalTipsLine(int tips);

}  // namespace qvxtipsbas

class KALVO_MODULES_API QvxTipsForm : public QDialog {
    Q_OBJECT
public:
    explicit QvxTipsForm(QWidget* parent = nullptr);  // Form_Load
    ~QvxTipsForm() override;                           // Form_Unload

    bool LoadTips(std::string_view file);
    void DoPrevTip();
    void DoNextTip();
    void DisplayCurrentTip();
    void SetTipBottomText(std::string_view title);
    int CurrentTip() const { return current_; }
    int TipCount() const { return static_cast<int>(tips_.size()); }
    std::string LabelText(const char* name) const;
    window_kit::CInterface* Interface() const { return interface_.get(); }
    window_kit::CCheckboxGroup* Checkboxes() const { return checkboxes_.get(); }

public slots:
    void btPrevTip_click() { DoPrevTip(); }
    void btNextTip_click() { DoNextTip(); }
    void btOk_click();
    void btWinClose_click();
    void btDetailHelp_click();
    void ToggleShowTips();  // ImgCheckbox_MouseDown, lbCheckbox_MouseDown

protected:
    void paintEvent(QPaintEvent* event) override;
    // Return and Enter are the OK button.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Unload();

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::vector<std::string> tips_;
    int current_ = 0;  // 1-based; 0 before the first
};
