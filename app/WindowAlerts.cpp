/*
 * Joins the alert center to the window's thread: a timer pumps it, and Raise hands it the events
 * that pass the filter. Both depend on the center, which exists only when the build has a
 * transport.
 */
#include "app/WindowAlerts.h"

#include <chrono>
#include <utility>

#include "program/AlertRoute.h"
#ifndef TALLYHAWK_NO_ALERT_NETWORK
#include "app/QtAlertTransport.h"
#endif

namespace tallyhawk {

namespace {

constexpr int kPumpMs = 250;

// On null the constructor makes no center and never starts the timer, and Raise drops every event.
std::shared_ptr<AlertTransport> Transport() {
#ifdef TALLYHAWK_NO_ALERT_NETWORK
    return nullptr;
#else
    return std::make_shared<QtAlertTransport>();
#endif
}

}  // namespace

WindowAlerts::WindowAlerts(std::filesystem::path configFile, AlertCenter::Say say, QObject* parent)
    : QObject(parent), configFile_(std::move(configFile)) {
    if (std::shared_ptr<AlertTransport> transport = Transport()) {
        // Reads the member, since the parameter was already moved from.
        center_ = std::make_unique<AlertCenter>(AlertsFileBeside(configFile_), std::move(transport),
                                                std::move(say));
        pump_.setInterval(kPumpMs);
        connect(&pump_, &QTimer::timeout, this,
                [this] { center_->Pump(std::chrono::steady_clock::now()); });
        pump_.start();
    }
}

// Members go in reverse order, so the timer ends before the center its slot uses.
WindowAlerts::~WindowAlerts() = default;

void WindowAlerts::Raise(const AlertFacts& event) {
    if (!center_ || event.Kind == AlertKind::None || LeftToRecorder(configFile_, event)) {
        return;
    }
    center_->Raise(event, std::chrono::system_clock::now(), std::chrono::steady_clock::now());
}

}  // namespace tallyhawk
