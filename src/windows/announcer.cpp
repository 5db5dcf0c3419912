// SPDX-License-Identifier: MIT
#include "windows/announcer.hpp"

#include <QAccessibleWidget>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <chrono>

namespace morvane::ui {
namespace {

constexpr std::chrono::milliseconds kAfterChanges{1000};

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
    // A reload changes many boxes at once, and each change is an event for the screen reader.
    // Orca 43 drops a notification that reaches it while more than 50 events wait, so this one
    // follows a moment later, once Orca has worked through them.
    QTimer::singleShot(kAfterChanges, spot, [spot, text] {
        // Shown again, also for the same text: each showing is heard.
        spot->hide();
        spot->setAccessibleName(text);
        spot->show();
    });
}

}  // namespace morvane::ui

#include "announcer.moc"
