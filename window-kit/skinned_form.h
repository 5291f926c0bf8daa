// SkinnedForm: a borderless window of fixed size drawn with the default look
// (title band with its heading, panel, frame), whose controls come from its
// table. Windows derive from it, own their kit objects (CInterface and the
// groups) and declare their <Tag>_click actions as slots.
#pragma once

#include <QWidget>

#include "window-kit/api.h"
#include "window-kit/tables/window_table.h"

namespace window_kit {

class WINDOW_KIT_API SkinnedForm : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedForm(const WindowTable& table, QWidget* parent = nullptr);
    const WindowTable& Table() const { return table_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const WindowTable& table_;
};

}  // namespace window_kit
