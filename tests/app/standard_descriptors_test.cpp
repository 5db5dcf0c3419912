// SPDX-License-Identifier: MIT
// A program started with 0, 1 or 2 closed: each closed one is opened on /dev/null before anything
// else, so that no file the program opens takes its number; the open ones are left as they are.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTest>
#include <algorithm>
#include <csignal>
#include <string>

#include "app/standard_descriptors.hpp"

Q_DECLARE_METATYPE(std::vector<int>)

namespace {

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
};

QTEST_GUILESS_MAIN(StandardDescriptorsTest)
#include "standard_descriptors_test.moc"
