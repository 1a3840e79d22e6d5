// Making controls under the object names by which language files and tests find them.
#pragma once

#include "platform/gui/Handlers.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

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

template <typename Form, typename Handler>
QPushButton* NewButton(const QString& name, const QString& caption, Form* form, Handler handler) {
    auto* button = Named<QPushButton>(name, caption, form);
    Connect(button, &QPushButton::clicked, form, handler);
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
