#include "os/TrayNotice.h"

#ifdef _WIN32
#include "os/WindowsApi.h"

#include <shellapi.h>

#include <algorithm>

#include "os/Utf16Fit.h"
#endif

namespace tallyhawk {

#ifdef _WIN32

namespace {

constexpr UINT kIconId = 1;
constexpr wchar_t kWindowClass[] = L"TallyhawkTrayNotice";

// The icon's owner: a message-only window, since the shell wants a window for the icon.
HWND MessageWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);  // fails harmlessly when already registered
    return CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                           windowClass.hInstance, nullptr);
}

// The executable's own icon (the name Qt gives it too), or the system's program icon.
HICON ProgramIcon() {
    if (HICON icon = LoadIconW(GetModuleHandleW(nullptr), L"IDI_ICON1")) {
        return icon;
    }
    return LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
}

template <std::size_t N>
void CopyInto(wchar_t (&field)[N], const std::string& utf8) {
    const std::u16string text = Utf16Within(utf8, N);
    std::copy(text.begin(), text.end(), field);
    field[text.size()] = L'\0';
}

}  // namespace

struct TrayNotice::Impl {
    HWND window = nullptr;
    bool added = false;

    NOTIFYICONDATAW Icon() const {
        NOTIFYICONDATAW data{};
        data.cbSize = sizeof data;
        data.hWnd = window;
        data.uID = kIconId;
        return data;
    }

    ~Impl() {
        if (added) {
            NOTIFYICONDATAW data = Icon();
            Shell_NotifyIconW(NIM_DELETE, &data);
        }
        if (window != nullptr) {
            DestroyWindow(window);
        }
    }
};

TrayNotice::TrayNotice() : impl_(std::make_unique<Impl>()) {}

TrayNotice::~TrayNotice() = default;

TrayNoticeResult TrayNotice::Show(const std::string& title, const std::string& body, bool urgent) {
    if (impl_->window == nullptr) {
        impl_->window = MessageWindow();
        if (impl_->window == nullptr) {
            return TrayNoticeResult::Failed;
        }
    }
    NOTIFYICONDATAW data = impl_->Icon();
    data.uFlags = NIF_ICON | NIF_TIP | NIF_INFO;
    data.hIcon = ProgramIcon();
    CopyInto(data.szTip, "Tallyhawk");
    CopyInto(data.szInfoTitle, title);
    // An empty text would take the balloon away instead of showing it.
    CopyInto(data.szInfo, body.empty() ? std::string(" ") : body);
    data.dwInfoFlags = urgent ? NIIF_WARNING : NIIF_INFO;
    // The icon is added once; later notices change its balloon.
    if (impl_->added && Shell_NotifyIconW(NIM_MODIFY, &data)) {
        return TrayNoticeResult::Shown;
    }
    impl_->added = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return impl_->added ? TrayNoticeResult::Shown : TrayNoticeResult::Failed;
}

#else

struct TrayNotice::Impl {};

TrayNotice::TrayNotice() = default;

TrayNotice::~TrayNotice() = default;

TrayNoticeResult TrayNotice::Show(const std::string&, const std::string&, bool) {
    return TrayNoticeResult::NotAvailable;
}

#endif

}  // namespace tallyhawk
