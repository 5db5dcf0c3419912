// SPDX-License-Identifier: MIT
// Preloaded into a Qt program (LD_PRELOAD), ends it right after the first paint of its first
// window: once the first expose of a window has been handled, which paints every widget and
// flushes the backing store to the display, it writes "first paint: TITLE" to standard error
// and the process exits with status 0. Counting a whole run's instructions (valgrind
// --tool=callgrind) then gives the cost of start-up to the first paint, the program's own code
// path untouched.

#include <unistd.h>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <cstdio>

namespace {

class ExitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Expose || handling_) return false;
        auto* window = qobject_cast<QWindow*>(watched);
        if (window == nullptr || !window->isExposed()) return false;
        handling_ = true;
        QCoreApplication::sendEvent(window, event);  // the window paints and flushes here
        std::fprintf(stderr, "first paint: %s\n", qPrintable(window->title()));
        std::fflush(nullptr);
        _exit(0);
    }

private:
    bool handling_ = false;
};

void install() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new ExitAfterFirstPaint(app));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(install)
