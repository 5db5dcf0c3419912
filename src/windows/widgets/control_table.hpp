// SPDX-License-Identifier: MIT
#pragma once
// Windows are described by tables of controls placed in twips (15 twips are one pixel),
// each relative to its container's outer corner, as the designer laid them out.
//
// Each row also names the member of the window's controls struct that receives the widget it
// makes, so window code reaches every control through a typed pointer. A row whose kind of
// control is made as another widget class than its member holds does not compile. A row reads:
//
//   {slot<&M::cmbA>, "cmbA", ComboBox, "Nothing", 1200, 360, 1455, 315, 1, &M::Frame1},
//    member          name    kind      text       left  top  width height tab container
//
// with element<&M::picHeart>(3) in place of slot<> for one element of an array member.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QString>
#include <array>
#include <cstddef>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "windows/widgets/controls.hpp"

namespace morvane::ui {

constexpr int pixels(int twips) { return twips / 15; }

enum class Kind {
    Frame,           // captioned group box
    Label,           // left-aligned static text
    CenteredLabel,   // centred static text
    CheckBox,        // box on the left, caption to its right
    RightCheckBox,   // box at the right end, caption to its left
    ComboBox,        // editable text with a fixed drop-down list
    OneCharText,     // single-line text box; the user may type one character
    Button,          // command button
    Picture,         // borderless picture box that shows when it has focus (PictureBox)
    Panel,           // sunken container; never takes the focus, as no container does
    HorizontalLine,  // drawn line, no input
    ReadOnlyText,    // several lines, read-only, vertical scroll bar only, wrapped at words
};

// Whether controls of `kind` are made as a `Widget`; each kind has exactly one widget class.
template <class Widget>
constexpr bool madeAs(Kind kind) {
    switch (kind) {
    case Kind::Frame: return std::is_same_v<Widget, QGroupBox>;
    case Kind::Label:
    case Kind::CenteredLabel:
    case Kind::Picture: return std::is_same_v<Widget, QLabel>;
    case Kind::CheckBox:
    case Kind::RightCheckBox: return std::is_same_v<Widget, OptionCheckBox>;
    case Kind::ComboBox: return std::is_same_v<Widget, FreeTextComboBox>;
    case Kind::OneCharText: return std::is_same_v<Widget, OneCharLineEdit>;
    case Kind::Button: return std::is_same_v<Widget, CommandButton>;
    case Kind::Panel:
    case Kind::HorizontalLine: return std::is_same_v<Widget, QFrame>;
    case Kind::ReadOnlyText: return std::is_same_v<Widget, QPlainTextEdit>;
    }
    return false;
}

// Makes `made` a new control of `kind` showing `text`; one overload per widget class.
void makeControl(QGroupBox*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(QLabel*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(OptionCheckBox*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(FreeTextComboBox*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(OneCharLineEdit*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(CommandButton*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(QFrame*& made, Kind kind, const QString& text, QWidget* parent);
void makeControl(QPlainTextEdit*& made, Kind kind, const QString& text, QWidget* parent);

namespace detail {

template <class Member>
struct MemberTraits;
template <class Controls, class Widget>
struct MemberTraits<Widget * Controls::*> {
    using Owner = Controls;
    using Made = Widget;
    static constexpr std::size_t count = 0;  // not an array
};
template <class Controls, class Widget, std::size_t N>
struct MemberTraits<std::array<Widget*, N> Controls::*> {
    using Owner = Controls;
    using Made = Widget;
    static constexpr std::size_t count = N;
};

template <class Widget>
Widget*& target(Widget*& member, std::size_t) {
    return member;
}
template <class Widget, std::size_t N>
Widget*& target(std::array<Widget*, N>& member, std::size_t index) {
    return member.at(index);
}

template <auto member>
QWidget* makeInto(typename MemberTraits<decltype(member)>::Owner& controls, std::size_t index,
                  Kind kind, const QString& text, QWidget* parent) {
    auto*& made = target(controls.*member, index);
    makeControl(made, kind, text, parent);
    return made;
}

}  // namespace detail

// Where a row's widget goes: a pointer member of the window's controls struct (slot<>), or one
// element of an array member (element<>).
template <class Controls>
struct Slot {
    QWidget* (*make)(Controls&, std::size_t index, Kind, const QString& text, QWidget* parent);
    bool (*holds)(Kind);  // whether the member holds the widget class this kind is made as
    std::size_t index;
};

template <auto member>
using OwnerOf = typename detail::MemberTraits<decltype(member)>::Owner;
template <auto member>
using MadeOf = typename detail::MemberTraits<decltype(member)>::Made;
template <auto member>
inline constexpr std::size_t elementCount = detail::MemberTraits<decltype(member)>::count;

// A single member; an array member takes element<>.
template <auto member>
requires(elementCount<member> == 0) inline constexpr Slot<OwnerOf<member>> slot{
    &detail::makeInto<member>, &madeAs<MadeOf<member>>, 0};

template <auto member>
consteval Slot<OwnerOf<member>> element(std::size_t index) {
    static_assert(elementCount<member> > 0, "element<> names an array member; use slot<>");
    if (index >= elementCount<member>) throw "element index beyond the array";
    return {&detail::makeInto<member>, &madeAs<MadeOf<member>>, index};
}

// The container a control stands in: a frame or panel member, or else the client area.
template <class Controls>
struct Container {
    constexpr Container() = default;
    constexpr Container(QGroupBox* Controls::*frame) : frame(frame) {}
    constexpr Container(QFrame* Controls::*panel) : panel(panel) {}

    QWidget* in(const Controls& controls, QWidget* client) const {
        if (frame) return controls.*frame;
        if (panel) return controls.*panel;
        return client;
    }

    QGroupBox* Controls::*frame = nullptr;
    QFrame* Controls::*panel = nullptr;
};

// Name, kind, caption and place of a control, as the designer gave them.
struct Placement {
    const char* name;  // objectName, e.g. "cmbA", "picHeart(3)"
    Kind kind;
    const char* text;              // caption or initial text
    int left, top, width, height;  // twips, from the container's outer corner
    int tabIndex;                  // -1 for controls that never take focus
};

template <class Controls>
struct ControlPlan {
    consteval ControlPlan(Slot<Controls> slot, const char* name, Kind kind, const char* text,
                          int left, int top, int width, int height, int tabIndex,
                          Container<Controls> container = {})
        : slot(slot),
          place{name, kind, text, left, top, width, height, tabIndex},
          container(container) {
        if (!slot.holds(kind)) throw "the member holds another widget class than this kind";
    }

    Slot<Controls> slot;
    Placement place;
    Container<Controls> container;  // filled by an earlier row
};

// Names and places each made control and chains keyboard focus in ascending tab index over
// the controls that can take it.
void placeControls(std::span<const std::pair<QWidget*, Placement>> made);

// Creates every control of `table` on `client`, in table order, into a Controls struct.
template <class Controls>
Controls buildControls(QWidget* client, std::span<const ControlPlan<Controls>> table) {
    Controls controls{};
    std::vector<std::pair<QWidget*, Placement>> made;
    made.reserve(table.size());
    for (const ControlPlan<Controls>& plan : table) {
        QWidget* parent = plan.container.in(controls, client);
        Q_ASSERT(parent);  // containers come before their contents
        const QString text = QString::fromUtf8(plan.place.text ? plan.place.text : "");
        made.emplace_back(plan.slot.make(controls, plan.slot.index, plan.place.kind, text, parent),
                          plan.place);
    }
    placeControls(made);
    return controls;
}

// Ties `control` to the label that stands beside it: the label's text becomes the control's
// accessible name, and that of an editable combo box's text field. A combo box on Linux is read
// out by its text instead; screen readers find its name through the label, whose buddy it is.
void labelControl(QLabel* label, QWidget* control);

}  // namespace morvane::ui
