// SPDX-License-Identifier: MIT
#pragma once
// A desktop ends its programs with SIGTERM (at logout, or from a task manager). The editor then
// quits as through File > Exit: its event loops end, the windows close and nothing is written.

class QCoreApplication;

namespace morvane {

void quitOnTerminate(QCoreApplication& app);

}  // namespace morvane
