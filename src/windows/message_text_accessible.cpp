// SPDX-License-Identifier: MIT
#include "windows/message_text_accessible.hpp"

#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace morvane::ui {
namespace {

// Qt's own name of the label that shows a message box's text.
constexpr QLatin1StringView kMessageLabel("qt_msgbox_label");

// Stands for a message box's text label as static text to assistive tools; only messageTextFactory
// below makes one.
class MessageTextAccessible : public QAccessibleWidget {
public:
    explicit MessageTextAccessible(QLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text which) const override {
        // Its name is the text the label shows now; every other kind of text comes from Qt's own
        // widget interface.
        if (which == QAccessible::Name) return label()->text();
        return QAccessibleWidget::text(which);
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto related = QAccessibleWidget::relations(match);
        // The label's window is the box itself; a label in any other window, or a box with no
        // default button, keeps only the relations Qt gives.
        const auto* box = qobject_cast<const QMessageBox*>(label()->window());
        if ((match & QAccessible::Label) && box && box->defaultButton())
            related.append(
                {QAccessible::queryAccessibleInterface(box->defaultButton()), QAccessible::Label});
        return related;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

// Returning null for every other object leaves it to Qt's own interfaces.
QAccessibleInterface* messageTextFactory(const QString& className, QObject* object) {
    // Qt names the label as it makes it, before it is shown or asked about.
    if (className == QLatin1StringView("QLabel") && object->objectName() == kMessageLabel)
        return new MessageTextAccessible(static_cast<QLabel*>(object));
    return nullptr;
}

}  // namespace

void installMessageTextAccessible() {
    // A function-local static is initialised once, so installFactory runs on the first call only.
    static const bool installed = [] {
        QAccessible::installFactory(messageTextFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace morvane::ui
