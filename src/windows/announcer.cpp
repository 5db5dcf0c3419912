// SPDX-License-Identifier: MIT
#include "windows/announcer.hpp"

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace morvane::ui {
namespace {

// Where announcements are said from: no size, no focus, nothing painted.
class AnnouncementSpot : public QWidget {
    Q_OBJECT
public:
    explicit AnnouncementSpot(QWidget* window) : QWidget(window) {
        setObjectName("announcement");
        setGeometry(0, 0, 0, 0);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
};

QAccessibleInterface* announcementFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(AnnouncementSpot::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace

void announce(QWidget& window, const QString& text) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(announcementFactory);
        return true;
    }();
    (void)factoryInstalled;
    auto* spot = window.findChild<AnnouncementSpot*>(QString(), Qt::FindDirectChildrenOnly);
    if (!spot) spot = new AnnouncementSpot(&window);
    // Shown again, also for the same text: each showing is heard.
    spot->hide();
    spot->setAccessibleName(text);
    spot->show();
}

}  // namespace morvane::ui

#include "announcer.moc"
