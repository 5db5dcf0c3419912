// SPDX-License-Identifier: MIT
#include "windows/widgets/late_alt_guard.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace morvane::ui {
namespace {

bool isAlt(const QEvent* event) {
    return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Alt;
}

class LateAltGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            // The modifiers of the key being handled: the one whose shortcut opens the menu.
            if (auto* menu = qobject_cast<QMenu*>(target);
                menu && (QGuiApplication::keyboardModifiers() & Qt::AltModifier))
                openedWithAlt_ = menu;
            break;
        case QEvent::Hide:
            if (target == openedWithAlt_) openedWithAlt_ = nullptr;
            break;
        case QEvent::KeyPress: return openedWithAlt_ && target == openedWithAlt_ && isAlt(event);
        case QEvent::KeyRelease:
            if (target == openedWithAlt_ && isAlt(event)) openedWithAlt_ = nullptr;
            break;
        default: break;
        }
        return false;
    }

private:
    QPointer<QMenu> openedWithAlt_;  // shown while Alt was down, which it has not seen let go
};

}  // namespace

void installLateAltGuard() {
    static const bool installed = [] {
        qApp->installEventFilter(new LateAltGuard(qApp));
        return true;
    }();
    (void)installed;
}

}  // namespace morvane::ui
