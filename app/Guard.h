#pragma once
// Runs a handler; a failure it does not catch goes to the error report and the program goes on.
#include <QWidget>
#include <exception>
#include <utility>

#include "app/Bytes.h"
#include "app/Dialogs.h"

namespace tallyhawk {

template <typename Handler>
void RunGuarded(QWidget* owner, Handler&& handler) {
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        CurrentDialogs().ErrorReport(owner, ToQ(error.what()));
    } catch (...) {
        CurrentDialogs().ErrorReport(owner, QStringLiteral("Unknown error"));
    }
}

}  // namespace tallyhawk
