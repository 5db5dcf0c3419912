// SPDX-License-Identifier: MIT
#pragma once
// The golden leaves walkthrough snippet; every way of closing it first credits its source.

#include <QDialog>

#include "windows/widgets/control_table.hpp"

namespace morvane::ui {

class UserDialogs;

inline constexpr int kWalkthroughClientWidth = 5175;  // twips
inline constexpr int kWalkthroughClientHeight = 2790;

struct WalkthroughControls {
    QPlainTextEdit* Text1;
};

std::span<const ControlPlan<WalkthroughControls>> walkthroughWindowControls();
// The walkthrough text as stored: lines ending in CR LF.
QString walkthroughText();

class WalkthroughWindow : public QDialog {
    Q_OBJECT
public:
    WalkthroughWindow(UserDialogs& dialogs, QWidget* owner);

    void reject() override;  // Esc closes the window the same way as its close button

protected:
    void closeEvent(QCloseEvent* event) override;  // shows the credit, then lets it go

private:
    UserDialogs& dialogs_;
    WalkthroughControls controls_;
};

}  // namespace morvane::ui
