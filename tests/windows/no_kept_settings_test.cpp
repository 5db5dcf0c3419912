// SPDX-License-Identifier: MIT
// The program keeps no settings: after keepNoSettings() the settings file that Qt's file
// dialog reads and writes (QtProject.conf) lies where no file can be, and a file dialog used
// and destroyed leaves the home folder as it found it.

#include <QDirIterator>
#include <QFileDialog>
#include <QSettings>

#include "app/no_kept_settings.hpp"
#include "window_test_support.hpp"

namespace {

// Everything under `folder`, hidden entries too.
QStringList contents(const QString& folder) {
    QStringList found;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << it.next();
    return found;
}

}  // namespace

class NoKeptSettingsTest : public QObject {
    Q_OBJECT
    const QString home_;

public:
    explicit NoKeptSettingsTest(QString home) : home_(std::move(home)) {}

private slots:
    void qtSettingsLieUnderDevNull_data() {
        QTest::addColumn<QSettings::Scope>("scope");
        QTest::newRow("user") << QSettings::UserScope;
        QTest::newRow("system") << QSettings::SystemScope;
    }
    void qtSettingsLieUnderDevNull() {
        QFETCH(QSettings::Scope, scope);
        QSettings qtProject(QSettings::NativeFormat, scope, "QtProject");
        QCOMPARE(qtProject.fileName(), QString("/dev/null/QtProject.conf"));
        QVERIFY(!qtProject.isWritable());
    }

    void aFileDialogLeavesTheHomeFolderAlone() {
        QTemporaryDir files;
        writeFile(files.filePath("a.st0"), patternState());
        {
            QFileDialog dialog(nullptr, "Open", files.path());
            dialog.setFileMode(QFileDialog::ExistingFile);
            dialog.selectFile(files.filePath("a.st0"));  // before the name field has the focus
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            static_cast<QDialog&>(dialog).accept();  // adds the folder to the history
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }  // and the destructor writes the history out
        QCOMPARE(contents(home_), QStringList());
    }
};

// The home and configuration folders are set before anything reads them.
int main(int argc, char** argv) {
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    morvane::keepNoSettings();
    QApplication app(argc, argv);
    morvane::ui::applyEditorLook();
    NoKeptSettingsTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "no_kept_settings_test.moc"
