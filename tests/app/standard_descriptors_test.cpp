// SPDX-License-Identifier: MIT
// A program started with 0, 1 or 2 closed: each closed one is opened on /dev/null before anything
// else, so that no file the program opens takes its number; the open ones are left as they are.
// And the real program, so started, runs as with /dev/null in their place.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <string>

#include "app/standard_descriptors.hpp"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

constexpr qsizetype kStateSize = 40579;  // a state file of the real size, all zeros

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_rdev == b.st_rdev;
}

// What the child finds: for each of 0, 1 and 2, and the number a file opened next takes.
enum class Found : int { Right, Closed, NotDevNull, Changed };
struct Findings {
    Found standard[3]{};
    int next = -1;
};

// In a child process: closes `closed`, opens the closed ones again as the program does first of
// all, then opens a file as the program would open a state file. Gives what was wrong, if
// anything, in words.
std::string whatGoesWrongAfterClosing(const std::vector<int>& closed) {
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return "no pipe";
    struct stat before[3]{};
    for (int fd = 0; fd <= 2; ++fd) ::fstat(fd, &before[fd]);
    const pid_t child = ::fork();
    if (child < 0) return "no fork";
    if (child == 0) {
        // System calls alone from here, no allocation: the child of a process with threads.
        for (const int fd : closed) ::close(fd);
        morvane::openClosedStandardDescriptors();
        Findings findings;
        struct stat null {};
        ::stat("/dev/null", &null);
        for (int fd = 0; fd <= 2; ++fd) {
            struct stat now {};
            const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
            if (::fstat(fd, &now) != 0) findings.standard[fd] = Found::Closed;
            else if (wasClosed && !sameFile(now, null)) findings.standard[fd] = Found::NotDevNull;
            else if (!wasClosed && !sameFile(now, before[fd]))
                findings.standard[fd] = Found::Changed;
        }
        findings.next = ::open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
        const bool sent = ::write(report[1], &findings, sizeof findings) == sizeof findings;
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    Findings findings;
    pollfd ready{report[0], POLLIN, 0};
    // The child makes a few system calls and ends; a second is plenty.
    const bool got = ::poll(&ready, 1, 5000) == 1 &&
                     ::read(report[0], &findings, sizeof findings) == sizeof findings;
    ::close(report[0]);
    if (!got) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child did not report";

    std::string wrong;
    static const char* const words[] = {"", "is closed", "is open, but not on /dev/null",
                                        "was open and is now another file"};
    for (int fd = 0; fd <= 2; ++fd)
        if (findings.standard[fd] != Found::Right)
            wrong += std::to_string(fd) + " " + words[int(findings.standard[fd])] + "; ";
    if (findings.next <= 2)
        wrong += "a file opened next took " + std::to_string(findings.next) + "; ";
    return wrong;
}

struct Run {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

// The real program with the descriptors `closing` closes (such as "1>&-"), no display, in
// `folder`; bounded, so that a program that hangs fails the test.
Run runClosing(const QString& closing, const QStringList& arguments, const QString& folder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start("sh",
                  QStringList{"-c", "exec \"$0\" \"$@\" " + closing, MORVANE_BINARY} + arguments);
    if (!process.waitForFinished(10000)) return {};
    if (process.exitStatus() != QProcess::NormalExit) return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

}  // namespace

class StandardDescriptorsTest : public QObject {
    Q_OBJECT

private slots:
    void closedOnesAreOpenedOnDevNull_data() {
        QTest::addColumn<std::vector<int>>("closed");
        QTest::newRow("none") << std::vector<int>{};
        for (const auto& closed :
             std::vector<std::vector<int>>{{0}, {1}, {2}, {0, 1}, {0, 2}, {1, 2}, {0, 1, 2}}) {
            std::string row;
            for (const int fd : closed) row += (row.empty() ? "" : ", ") + std::to_string(fd);
            QTest::newRow(row.c_str()) << closed;
        }
    }
    void closedOnesAreOpenedOnDevNull() {
        QFETCH(std::vector<int>, closed);
        const std::string wrong = whatGoesWrongAfterClosing(closed);
        QVERIFY2(wrong.empty(), wrong.c_str());
    }

    // The real program runs with a closed descriptor as with /dev/null in its place: what goes
    // there is gone, and the run does what it does otherwise, with the same exit status.
    void theProgramRunsAsOnDevNull_data() {
        QTest::addColumn<QString>("closing");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("out");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("--print, output closed")
            << "1>&-" << QStringList{"--print", "castle.st0"} << 0 << QByteArray() << QByteArray();
        QTest::newRow("--print of a missing file, error closed")
            << "2>&-" << QStringList{"--print", "missing.st0"} << 1 << QByteArray() << QByteArray();
        QTest::newRow("--set, all three closed")
            << "0<&- 1>&- 2>&-" << QStringList{"--set", "Sword Level=3", "castle.st0"} << 0
            << QByteArray() << QByteArray();
        QTest::newRow("--set, input closed")
            << "0<&-" << QStringList{"--set", "Sword Level=3", "castle.st0"} << 0
            << QByteArray("Sword Level: 0 → 3\n") << QByteArray();
    }
    void theProgramRunsAsOnDevNull() {
        QFETCH(QString, closing);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, out);
        QFETCH(QByteArray, err);
        QTemporaryDir dir;
        QFile state(dir.filePath("castle.st0"));
        QVERIFY(state.open(QIODevice::WriteOnly));
        QCOMPARE(state.write(QByteArray(kStateSize, '\0')), kStateSize);
        state.close();

        const Run run = runClosing(closing, arguments, dir.path());
        QCOMPARE(run.err, err);
        QCOMPARE(run.status, status);
        QCOMPARE(run.out, out);
        QVERIFY(state.open(QIODevice::ReadOnly));
        const QByteArray now = state.readAll();
        QCOMPARE(now.size(), kStateSize);
        // Only the sword level of a --set, nothing else: no line meant for a closed descriptor.
        QCOMPARE(now.count('\0'), kStateSize - (arguments.contains("--set") ? 1 : 0));
    }
};

QTEST_GUILESS_MAIN(StandardDescriptorsTest)
#include "standard_descriptors_test.moc"
