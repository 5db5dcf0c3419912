#pragma once
// The About window: names the program, its author and what it is for.

#include <QDialog>

#include "windows/common/control_table.hpp"

namespace morvane::ui {

inline constexpr int kAboutClientWidth = 3990;  // twips
inline constexpr int kAboutClientHeight = 2895;

std::span<const ControlPlan> aboutWindowControls();

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc does not close it

private:
    ControlMap controls_;
};

}  // namespace morvane::ui
