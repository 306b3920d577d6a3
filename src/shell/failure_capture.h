// SPDX-FileCopyrightText: 2026 Velmora developers
// SPDX-License-Identifier: MIT

// Runs event handlers so that no failure ever unwinds through Qt: a failure
// that escapes a handler is shown in the failure box and the event ends there.
#pragma once

#include "failure/failure.h"

#include <QObject>

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace velmora::shell {

namespace detail {

// Shows what escaped a handler in the failure box, once the floating-point
// unit is back in the program's state.
void ShowEscaped(const velmora::Failure& failure);
void ShowEscaped(const std::exception& exception);

} // namespace detail

// Runs the handler; a velmora::Failure or any other std::exception that
// escapes it is shown by TApplication::ShowFailure (after the floating-point
// unit is reset), and RunCaptured then returns normally. Signal handlers run
// through it (ConnectCaptured) and so does every event (TApplication::notify).
template <class Handler> void RunCaptured(Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const velmora::Failure& failure) {
        detail::ShowEscaped(failure);
    } catch (const std::exception& exception) {
        // Any other error of a handler (a library's, say) is shown the same
        // way: it must not unwind through Qt's signal delivery, which does
        // not support exceptions.
        detail::ShowEscaped(exception);
    }
}

namespace detail {

template <class Handler> struct MemberHandlerClass {};
template <class R, class C, class... A> struct MemberHandlerClass<R (C::*)(A...)> {
    using type = C;
};

// Calls the handler with the signal's arguments when it takes them, and with
// none otherwise; a member function is called on the context object.
template <class Handler, class... Args>
void InvokeHandler(const Handler& handler, const QObject* context, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        using Receiver = typename MemberHandlerClass<Handler>::type;
        auto* receiver = static_cast<Receiver*>(const_cast<QObject*>(context));
        if constexpr (std::is_invocable_v<Handler, Receiver*, Args...>) {
            std::invoke(handler, receiver, std::forward<Args>(args)...);
        } else {
            std::invoke(handler, receiver);
        }
    } else if constexpr (std::is_invocable_v<const Handler&, Args...>) {
        std::invoke(handler, std::forward<Args>(args)...);
    } else {
        std::invoke(handler);
    }
}

} // namespace detail

// QObject::connect whose handler runs under RunCaptured. The handler is a
// callable taking either nothing or the signal's arguments, or a member
// function of the context object (ConnectCaptured(Button1,
// &QPushButton::clicked, this, &TForm1::Button1Click)).
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectCaptured(const Sender* sender, Signal signal, const QObject* context,
                                        Handler handler) {
    // The explicit return type keeps Qt's argument counting from
    // instantiating the body with the signal's arguments.
    auto captured = [handler = std::move(handler), context](auto&&... args) -> void {
        RunCaptured([&] {
            detail::InvokeHandler(handler, context, std::forward<decltype(args)>(args)...);
        });
    };
    return QObject::connect(sender, signal, context, std::move(captured));
}

} // namespace velmora::shell
