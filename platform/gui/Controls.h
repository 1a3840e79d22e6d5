// Making controls under the object names by which language files and tests find them.
#pragma once

#include "platform/gui/Handlers.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

template <typename Control, typename... Arguments>
Control* Named(const QString& name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

// Never takes its text for markup. A mnemonic in the text leads to the buddy.
inline QLabel* NewLabel(const QString& name, const QString& text, QWidget* buddy = nullptr) {
    auto* label = Named<QLabel>(name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setBuddy(buddy);
    return label;
}

// It has no parent until a layout takes it, so that the order of laying out is the tab order.
template <typename Form, typename Handler>
QPushButton* NewButton(const QString& name, const QString& caption, Form* form, Handler handler) {
    auto* button = Named<QPushButton>(name, caption);
    Connect(button, &QPushButton::clicked, form, handler);
    return button;
}

// Flat, and takes no focus, so that it acts on what has the focus just as a menu item does.
template <typename Form, typename Handler>
QToolButton* NewSpeedButton(const QString& name, const QIcon& glyph, const QString& hint, Form* form,
                            Handler handler) {
    auto* button = Named<QToolButton>(name);
    button->setIcon(glyph);
    button->setIconSize({24, 24});
    button->setMinimumSize(32, 32);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    Connect(button, &QToolButton::clicked, form, handler);
    return button;
}

// The parent is a menu bar or a menu.
template <typename Parent>
QMenu* AddMenu(Parent* parent, const QString& name, const QString& caption) {
    auto* menu = Named<QMenu>(name, caption, parent);
    parent->addMenu(menu);
    return menu;
}

template <typename Form, typename Handler>
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut,
                     Form* form, Handler handler) {
    auto* item = Named<QAction>(name, caption, menu);
    item->setShortcut(QKeySequence(shortcut));
    menu->addAction(item);
    Connect(item, &QAction::triggered, form, handler);
    return item;
}

inline void AddSeparator(QMenu* menu, const QString& name) {
    menu->addSeparator()->setObjectName(name);
}
