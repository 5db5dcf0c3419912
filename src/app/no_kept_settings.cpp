// SPDX-License-Identifier: MIT
#include "app/no_kept_settings.hpp"

#include <QSettings>

namespace morvane {

void keepNoSettings() {
    // Qt's file dialog reads its history, last folder and view from Qt's own settings file
    // (QtProject.conf, shared by every Qt program) when it is made, and writes them back when it
    // is destroyed; Qt has no switch for that. The path set here holds for this process only: no
    // file can exist or be made below /dev/null, so the dialog starts from its defaults and its
    // write fails quietly, leaving the home folder and other programs' history alone. The editor
    // itself uses no QSettings.
    for (const auto scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, "/dev/null");
}

}  // namespace morvane
