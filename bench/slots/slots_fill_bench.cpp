// SPDX-License-Identifier: MIT
// The Slots window opened beside the main window on a folder of many entries: how long until it
// shows, until its first row and its last, and the main window's longest frame meanwhile, while
// the main window is asked to repaint 60 times a second. Then, with every row in, it rests for
// scripts/bench-slots to count its system calls.
//
//   slots_fill_bench FOLDER OPEN_FILE_NAME [REST_SECONDS]

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <cstdio>

#include "app/no_kept_settings.hpp"
#include "windows/look/editor_look.hpp"
#include "windows/main/main_window.hpp"
#include "windows/slots/slots_model.hpp"
#include "windows/slots/slots_window.hpp"
#include "windows/user_dialogs.hpp"

namespace {

// Notes when the watched window paints, and the longest time between two paints.
class FrameMeter : public QObject {
public:
    explicit FrameMeter(const QElapsedTimer& clock) : clock_(clock) {}
    qint64 longest = 0;
    void restart() {
        longest = 0;
        last_ = -1;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0) longest = std::max(longest, now - last_);
            last_ = now;
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    qint64 last_ = -1;
};

double ms(qint64 nanoseconds) { return double(nanoseconds) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    morvane::keepNoSettings();
    QApplication app(argc, argv);
    morvane::ui::applyEditorLook();
    if (argc < 3) {
        std::fprintf(stderr, "usage: slots_fill_bench FOLDER OPEN_FILE_NAME [REST_SECONDS]\n");
        return 2;
    }
    const QByteArray folder = QFile::encodeName(QString::fromLocal8Bit(argv[1]));
    const QByteArray open = folder + '/' + argv[2];
    const int restSeconds = argc > 3 ? std::atoi(argv[3]) : 0;

    morvane::ui::QtUserDialogs dialogs;
    morvane::ui::MainWindow window(dialogs);
    window.show();
    if (!window.openStateFile(open)) return 1;
    QElapsedTimer clock;
    clock.start();
    FrameMeter frames(clock);
    window.installEventFilter(&frames);
    QTimer repaint;  // 60 frames a second asked of the main window
    repaint.setInterval(16);
    QObject::connect(&repaint, &QTimer::timeout, &window, [&window] { window.update(); });
    repaint.start();

    qint64 start = 0, shown = 0, firstRow = -1, lastRow = -1;
    int rows = 0;
    QTimer::singleShot(500, &window, [&] {  // the main window painted and settled
        frames.restart();
        start = clock.nsecsElapsed();
        window.mnuSlots_Click();
        shown = clock.nsecsElapsed();
        const morvane::ui::SlotsModel& model = window.slotsWindow()->model();
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &window, [&] {
            if (firstRow < 0) firstRow = clock.nsecsElapsed();
        });
        const auto done = [&] {
            lastRow = clock.nsecsElapsed();
            rows = window.slotsWindow()->model().rowCount();
            QTimer::singleShot(200, &window, [&] {  // the last rows painted too
                repaint.stop();
                std::printf(
                    "window shown: %.1f ms\nfirst row: %.1f ms\nlast row: %.1f ms\n"
                    "rows: %d\nlongest main-window frame: %.1f ms\n",
                    ms(shown - start), ms(firstRow - start), ms(lastRow - start), rows,
                    ms(frames.longest));
                std::printf("at rest\n");
                std::fflush(stdout);
                QTimer::singleShot(restSeconds * 1000, &app, &QApplication::quit);
            });
        };
        if (!model.filling()) done();
        else QObject::connect(&model, &morvane::ui::SlotsModel::filled, &window, done);
    });
    return app.exec();
}
