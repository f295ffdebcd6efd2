#pragma once
// Runs a handler; a failure it does not catch goes to the error report and the program goes on.
// What the window held while it ran is let through once it returns; once the window is closing,
// no handler runs any more.
#include <QWidget>
#include <exception>
#include <utility>

#include "app/Bytes.h"
#include "app/CodePage.h"
#include "app/Dialogs.h"
#include "app/HeldEvents.h"

namespace tallyhawk {

template <typename Handler>
void RunGuarded(QWidget* owner, Handler&& handler) {
    if (held::Closing()) {
        return;
    }
    const held::HandlerScope scope;
    try {
        std::forward<Handler>(handler)();
    } catch (const ForeignCharError& error) {
        CurrentDialogs().ErrorReport(owner, error.Message());
    } catch (const std::exception& error) {
        CurrentDialogs().ErrorReport(owner, ToQ(error.what()));
    } catch (...) {
        CurrentDialogs().ErrorReport(owner, QStringLiteral("Unknown error"));
    }
}

}  // namespace tallyhawk
