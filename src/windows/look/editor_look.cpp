// SPDX-License-Identifier: MIT
#include "windows/look/editor_look.hpp"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <map>
#include <utility>

#include "windows/look/contrast.hpp"
#include "windows/look/fonts.hpp"

namespace morvane::ui {
namespace {

// Fusion, with the 13-pixel check box and the narrower gap to its caption that the designed
// widths allow for, and frames that carry their caption on their top line, so that controls
// placed just below a frame's top edge sit inside it. The outlines of check boxes and text
// boxes and the frames' lines stand out from the window at least 3:1 on any palette; Fusion's
// own, a shade darker than the window, nearly vanish on a dark one.
class EditorStyle : public QProxyStyle {
public:
    EditorStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_CheckBoxLabelSpacing || metric == PM_RadioButtonLabelSpacing) return 4;
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight) return 13;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameGroupBox) {
            drawEtchedFrame(option, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_IndicatorCheckBox) redrawCheckBoxOutline(option, painter);
        if (element == PE_FrameLineEdit) redrawTextBoxOutline(option, painter);
    }

    // Qt makes a new icon on every call, and each new icon's pixmap takes a new place in
    // QPixmapCache when drawn, which holds it until the cache's 10 MB are full: every message
    // box kept its OK button's and its own icon there, about 2 KB a box. One icon of each kind
    // serves every box instead.
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (option) return QProxyStyle::standardIcon(icon, option, widget);
        const auto key = std::pair(icon, QGuiApplication::layoutDirection());
        auto found = icons_.find(key);
        if (found == icons_.end())
            found = icons_.emplace(key, QProxyStyle::standardIcon(icon, nullptr, widget)).first;
        return found->second;
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        if (control == CC_GroupBox && subControl == SC_GroupBoxFrame)
            return option->rect.adjusted(0, option->fontMetrics.height() / 2, 0, 0);
        if (control == CC_GroupBox && subControl == SC_GroupBoxLabel)
            return QProxyStyle::subControlRect(control, option, subControl, widget)
                .translated(kCaptionIndent, 0);
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (control != CC_GroupBox || !box) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The frame line stops short of the caption on either side.
        const QRect caption =
            subControlRect(control, option, SC_GroupBoxLabel, widget).adjusted(-2, 0, 2, 0);
        painter->save();
        painter->setClipRegion(QRegion(option->rect) - caption);
        QStyleOptionGroupBox frameOnly(*box);
        frameOnly.subControls &= ~SC_GroupBoxLabel;
        QProxyStyle::drawComplexControl(control, &frameOnly, painter, widget);
        painter->restore();
        QStyleOptionGroupBox labelOnly(*box);
        labelOnly.subControls &= ~SC_GroupBoxFrame;
        QProxyStyle::drawComplexControl(control, &labelOnly, painter, widget);
    }

private:
    static constexpr int kCaptionIndent = 6;

    // An etched line: dark, with a light line just inside and below it.
    static void drawEtchedFrame(const QStyleOption* option, QPainter* painter) {
        const QRect frame = option->rect.adjusted(0, 0, -2, -2);
        painter->save();
        painter->setPen(boundaryLine(option->palette));
        painter->drawRect(frame);
        painter->setPen(option->palette.light().color());
        painter->drawRect(frame.translated(1, 1));
        painter->restore();
    }

    // The line around a control: the highlight while it shows the focus, else a boundary line,
    // either at least 3:1 against the window.
    static QColor outlineColour(const QPalette& palette, bool showsFocus) {
        if (!showsFocus) return boundaryLine(palette);
        return atLeastThreeToOne(palette.color(QPalette::Highlight).darker(125),
                                 palette.color(QPalette::WindowText),
                                 palette.color(QPalette::Window));
    }

    // Fusion's box, its fill and tick kept, outlined again over the same square.
    static void redrawCheckBoxOutline(const QStyleOption* option, QPainter* painter) {
        const bool showsFocus =
            (option->state & State_HasFocus) && (option->state & State_KeyboardFocusChange);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(outlineColour(option->palette, showsFocus));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    // Fusion's text box, also of an editable list box, outlined again over the same rounded
    // square.
    static void redrawTextBoxOutline(const QStyleOption* option, QPainter* painter) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->translate(0.5, 0.5);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(outlineColour(option->palette, option->state & State_HasFocus));
        painter->drawRoundedRect(option->rect.adjusted(0, 0, -1, -1), 2, 2);
        painter->restore();
    }

    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> icons_;
};

}  // namespace

void applyEditorLook() {
    QApplication::setStyle(new EditorStyle);
    QApplication::setFont(dialogFont());
}

}  // namespace morvane::ui
