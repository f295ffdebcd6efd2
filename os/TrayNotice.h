#pragma once
// A notice as a balloon from the notification area, on Windows. The program's icon stays there
// from the first notice until the object is destroyed, so later notices reuse it. Elsewhere
// there is no such area to speak to: the window goes through the desktop's notification service.
#include <memory>
#include <string>

namespace tallyhawk {

enum class TrayNoticeResult {
    Shown,         // handed to the notification area
    NotAvailable,  // not on this system
    Failed,        // the area refused it (no taskbar yet, for one)
};

class TrayNotice {
  public:
    TrayNotice();
    ~TrayNotice();
    TrayNotice(const TrayNotice&) = delete;
    TrayNotice& operator=(const TrayNotice&) = delete;

    // Title and body in UTF-8, shortened at a whole character to what the balloon holds; an
    // urgent notice carries the warning sign instead of the information sign.
    TrayNoticeResult Show(const std::string& title, const std::string& body, bool urgent);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tallyhawk
