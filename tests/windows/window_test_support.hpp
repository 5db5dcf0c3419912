// SPDX-License-Identifier: MIT
#pragma once
// Shared pieces of the window tests: the application set up as the program sets it up,
// scripted answers for message boxes and the open dialog, and state file fixtures.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <functional>
#include <optional>

#include "app/no_kept_settings.hpp"
#include "facts/state_facts.hpp"
#include "windows/look/editor_look.hpp"
#include "windows/open_dialog/open_state_dialog.hpp"
#include "windows/user_dialogs.hpp"

// Like QTEST_MAIN, with the program's font and style and, as in the program, no settings kept.
#define MORVANE_TEST_MAIN(TestClass)            \
    int main(int argc, char** argv) {           \
        morvane::keepNoSettings();              \
        QApplication app(argc, argv);           \
        morvane::ui::applyEditorLook();         \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }

// Records every message and answers the questions and the open dialog from scripts.
class ScriptedDialogs : public morvane::ui::UserDialogs {
public:
    struct Message {
        QString kind;  // "inform", "ask", "file changed", "save changes", "confirm", "failure"
        QString title;
        QString text;
    };

    void inform(QWidget*, const QString& title, const QString& text) override {
        messages.push_back({"inform", title, text});
    }
    bool askYesNo(QWidget*, const QString& title, const QString& text) override {
        messages.push_back({"ask", title, text});
        const bool yes = answers.empty() ? false : answers.front();
        if (!answers.empty()) answers.pop_front();
        return yes;
    }
    morvane::ui::FileChangedAnswer askFileChanged(QWidget*, const QString& title,
                                                  const QString& text, bool canSave) override {
        messages.push_back({"file changed", title, text});
        offeredSave.push_back(canSave);
        if (!whileAsking.empty()) {  // what happens while the question is open
            const auto happen = whileAsking.front();
            whileAsking.pop_front();
            happen();
        }
        const auto answer = fileChangedAnswers.empty() ? morvane::ui::FileChangedAnswer::Cancel
                                                       : fileChangedAnswers.front();
        if (!fileChangedAnswers.empty()) fileChangedAnswers.pop_front();
        return answer;
    }
    morvane::ui::SaveChangesAnswer askSaveChanges(QWidget*, const QString& title,
                                                  const QString& text,
                                                  const QString& discardText) override {
        messages.push_back({"save changes", title, text});
        discardTexts.push_back(discardText);
        if (!whileAskingToSave.empty()) {
            const auto happen = whileAskingToSave.front();
            whileAskingToSave.pop_front();
            happen();
        }
        const auto answer = saveChangesAnswers.empty() ? morvane::ui::SaveChangesAnswer::Cancel
                                                       : saveChangesAnswers.front();
        if (!saveChangesAnswers.empty()) saveChangesAnswers.pop_front();
        return answer;
    }
    bool confirm(QWidget*, const QString& title, const QString& text,
                 const QString& confirmText) override {
        messages.push_back({"confirm", title, text});
        confirmTexts.push_back(confirmText);
        if (!whileConfirming.empty()) {
            const auto happen = whileConfirming.front();
            whileConfirming.pop_front();
            happen();
        }
        const bool yes = confirmAnswers.empty() ? false : confirmAnswers.front();
        if (!confirmAnswers.empty()) confirmAnswers.pop_front();
        return yes;
    }
    void reportFailure(QWidget*, const QString& title, const QString& text) override {
        messages.push_back({"failure", title, text});
    }
    // The path the user chooses, as the system names it; the dialog's own selection at the start
    // is noted, to show where each Open starts.
    std::optional<QByteArray> runOpenDialog(morvane::ui::OpenStateDialog& dialog) override {
        ++dialogRuns;
        startedOn.push_back(dialog.selectedFiles().value(0));
        if (chosenFiles.empty()) return std::nullopt;  // Cancel
        const QByteArray chosen = chosenFiles.front().path;
        chosenFiles.pop_front();
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }

    std::deque<Message> messages;
    std::deque<bool> answers;  // Yes (true) or No for each Yes/No question
    // The answers to "File Changed" (none left: Cancel), and whether each offered Reload.
    std::deque<morvane::ui::FileChangedAnswer> fileChangedAnswers;
    std::deque<bool> offeredSave;
    std::deque<std::function<void()>> whileAsking;  // run in turn, one for each "File Changed"
    // The answers to the question before edits are set aside (none left: Cancel), the text of
    // each one's discarding button, and what happens while each is open.
    std::deque<morvane::ui::SaveChangesAnswer> saveChangesAnswers;
    std::deque<QString> discardTexts;
    std::deque<std::function<void()>> whileAskingToSave;
    // The answers to questions that go ahead or cancel (none left: Cancel), and their buttons.
    std::deque<bool> confirmAnswers;
    std::deque<QString> confirmTexts;
    std::deque<std::function<void()>> whileConfirming;  // run in turn, one for each
    // A file the open dialog chooses: a name as Qt reads it, or the bytes of the path.
    struct Chosen {
        Chosen(const QString& name) : path(QFile::encodeName(name)) {}
        Chosen(const QByteArray& bytes) : path(bytes) {}
        Chosen(const char* name) : path(name) {}
        QByteArray path;
    };
    std::deque<Chosen> chosenFiles;  // an empty name, or none left, answers Cancel
    std::deque<QString> startedOn;   // the file each open dialog had chosen when it started
    int dialogRuns = 0;
};

// A window's title as it is shown: Qt puts "*" where "[*]" stands while the window is modified,
// nothing otherwise, and shows "[*][*]" as "[*]".
inline QString shownTitle(const QWidget* window) {
    QStringList parts = window->windowTitle().split("[*][*]");
    for (QString& part : parts) part.replace("[*]", window->isWindowModified() ? "*" : "");
    return parts.join("[*]");
}

// Types as the user does, into a box that takes the focus, over its whole text.
inline void typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// State file fixtures: 0x9E83 bytes of a recognisable pattern, with chosen bytes set.
inline constexpr int kStateSize = int(facts::kStateFileMinSize);

inline QByteArray patternState() {
    QByteArray bytes(kStateSize, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}
