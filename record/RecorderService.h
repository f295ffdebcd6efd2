#pragma once
// `tallyhawk --record` as Windows' service TallyhawkRecorder: registered with the command line's
// options (its files made absolute, since a service starts in the system's folder), removed,
// and run when the service manager starts it.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "record/RecordOptions.h"

namespace tallyhawk {

inline constexpr wchar_t kRecorderServiceName[] = L"TallyhawkRecorder";

// The service's arguments after the program: --record, --config and the other options given,
// and --service, which has the program ask the service manager (RecordAsService).
std::vector<std::wstring> RecorderServiceArguments(const RecordOptions& options);

// Each says what it did on out and returns the exit status (1 when it could not).
int InstallRecorderService(const RecordOptions& options, std::ostream& out);
int UninstallRecorderService(std::ostream& out);

// The recorder's exit status when the service manager started this process and it ran as the
// service until stopped; nothing when the process was started otherwise.
std::optional<int> RecordAsService(const RecordOptions& options, std::ostream& out);

}  // namespace tallyhawk
