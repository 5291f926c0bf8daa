// Names, Indexes and Tags of the kit's controls.
#include "window-kit/control_identity.h"

#include <QVariant>

#include "platform/text/gbk.h"

namespace window_kit {

namespace {
// These property names are shared by the setters and getters below, so a change here moves both
// together.
constexpr const char* kIndexProperty = "index";
constexpr const char* kTagProperty = "tag";
}  // namespace

void setControlIdentity(QWidget* control, const QString& name, int index, const QString& tag) {
    control->setObjectName(name);
    control->setProperty(kIndexProperty, index);
    control->setProperty(kTagProperty, tag);
}

// An unset property converts to 0, so a control without an Index can't be told from one whose
// Index is 0.
int controlIndex(const QObject* control) { return control ? control->property(kIndexProperty).toInt() : 0; }

QString controlTag(const QObject* control) { return control ? control->property(kTagProperty).toString() : QString(); }

void setControlTag(QObject* control, const QString& tag) { control->setProperty(kTagProperty, tag); }

// Tags are held as Unicode; picture names need GBK bytes, so the text goes through UTF-8 on the
// way.
std::string tagAsSuiteText(const QString& tag) { return platform::utf8_to_gbk(tag.toStdString()); }

QList<QWidget*> formControls(const QWidget* form) {
    if (!form) return {};
    // A null name matches children of every name, at any depth.
    return form->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
}

QList<QWidget*> controlsNamed(const QWidget* form, const QString& name) {
    if (!form) return {};
    return form->findChildren<QWidget*>(name, Qt::FindChildrenRecursively);
}

QWidget* controlByIndex(const QWidget* form, const QString& name, int index) {
    // Controls sharing a name and Index are not told apart: the first in collection order is
    // returned.
    for (QWidget* control : controlsNamed(form, name))
        if (controlIndex(control) == index) return control;
    return nullptr;
}

}  // namespace window_kit
