// SPDX-License-Identifier: MIT
#include "windows/common/editor_look.hpp"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "windows/common/fonts.hpp"

namespace morvane::ui {
namespace {

// Fusion, with the 13-pixel check box and the narrower gap to its caption that the designed
// widths allow for, and frames that carry their caption on their top line, so that controls
// placed just below a frame's top edge sit inside it.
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
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // An etched line: dark, with a light line just inside and below it.
        const QRect frame = option->rect.adjusted(0, 0, -2, -2);
        painter->save();
        painter->setPen(option->palette.mid().color());
        painter->drawRect(frame);
        painter->setPen(option->palette.light().color());
        painter->drawRect(frame.translated(1, 1));
        painter->restore();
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
};

}  // namespace

void applyEditorLook() {
    QApplication::setStyle(new EditorStyle);
    QApplication::setFont(dialogFont());
}

}  // namespace morvane::ui
