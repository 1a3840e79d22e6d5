// Connecting handlers. An exception in one is shown in an error box and the program goes on; it never
// unwinds through Qt.
#pragma once

#include "platform/UserInterface.h"

#include <QObject>

#include <functional>

template <typename Handler, typename... Arguments>
void RunGuarded(Handler&& handler, Arguments&&... arguments) {
    try {
        std::invoke(std::forward<Handler>(handler), std::forward<Arguments>(arguments)...);
    } catch (const std::exception& error) {
        User().MessageBox({.Text = error.what(), .Icon = TMessageIcon::Stop});
    }
}

// The handler is a member function of the receiver, or any other function, without parameters.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
void Connect(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    QObject::connect(sender, signal, receiver, [=] {
        if constexpr (std::is_member_function_pointer_v<Handler>)
            RunGuarded(handler, receiver);
        else
            RunGuarded(handler);
    });
}
