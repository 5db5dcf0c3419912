// SPDX-License-Identifier: MIT
// SIGTERM, as a desktop sends it at logout, ends the program's event loops as File > Exit
// does: the main loop, and a question's loop that is open at the time.

#include <signal.h>
#include <unistd.h>

#include <QMessageBox>
#include <QTimer>
#include <csignal>

#include "app/quit_on_terminate.hpp"
#include "window_test_support.hpp"

class QuitOnTerminateTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Ignored until the program handles it: without a handler the signal would end the
        // test run instead of failing the test.
        std::signal(SIGTERM, SIG_IGN);
        morvane::quitOnTerminate(*qApp);
    }

    void terminateEndsTheEventLoops_data() {
        QTest::addColumn<bool>("questionOpen");
        QTest::newRow("no question open") << false;
        QTest::newRow("a question open") << true;
    }
    void terminateEndsTheEventLoops() {
        QFETCH(bool, questionOpen);
        bool questionEnded = false;
        QTimer::singleShot(0, [&] {
            if (!questionOpen) {
                ::kill(::getpid(), SIGTERM);
                return;
            }
            QMessageBox question(QMessageBox::Warning, "File Changed", "question",
                                 QMessageBox::Yes | QMessageBox::No);
            QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
            question.exec();
            questionEnded = true;
        });
        QTimer stopper;
        stopper.callOnTimeout([] { QApplication::exit(1); });  // the signal changed nothing
        stopper.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(questionEnded, questionOpen);
    }
};

MORVANE_TEST_MAIN(QuitOnTerminateTest)
#include "quit_on_terminate_test.moc"
