// SPDX-License-Identifier: MIT
#pragma once
// The About window: names the program, its author and what it is for.

#include <QDialog>

#include "windows/widgets/control_table.hpp"

namespace morvane::ui {

inline constexpr int kAboutClientWidth = 3990;  // twips
inline constexpr int kAboutClientHeight = 2895;

// Every control of the About window, each made by its row of the table.
struct AboutControls {
    QLabel* Picture1;
    QLabel* Label1;
    QGroupBox* Frame1;
    QLabel* Label2;
    QLabel* Label3;
    CommandButton* Command1;
    QLabel* Label4;
};

std::span<const ControlPlan<AboutControls>> aboutWindowControls();

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc does not close it

private:
    AboutControls controls_;
};

}  // namespace morvane::ui
