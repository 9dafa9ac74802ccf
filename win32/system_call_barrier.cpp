// The end of the program after an exception reached the barrier: the log, the error box, the exit.
#include "win32/system_call_barrier.h"

#include "service/log_file.h"
#include "win32/error_box.h"
#include "win32/program_log.h"
#include "win32/windows_api.h"

#include <algorithm>
#include <new>
#include <vector>

namespace {

void ShowEndingErrorBox(const std::u16string& text) {
    ShowErrorBox(nullptr, text);
}

TEndingBox EndingBox = &ShowEndingErrorBox;

// The stops that live, in the order they were made; the program has one UI thread.
std::vector<const std::function<void()>*>& Stops() {
    static std::vector<const std::function<void()>*> stops;
    return stops;
}

// The exception's own words; an exception of no standard type has none.
const char* What(const std::exception_ptr& failure) noexcept {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}

std::u16string BoxText(const char* what) {
    std::u16string text = u"The program met an error it cannot recover from and must close:\n";
    // The words are ASCII as the standard library and the program give them; other bytes show as '?'.
    for (const char* byte = what; *byte != '\0'; ++byte) {
        const auto unit = static_cast<unsigned char>(*byte);
        text.push_back(unit < 0x80 ? static_cast<char16_t>(unit) : u'?');
    }
    return text;
}

} // namespace

TStoppedBeforeEnding::TStoppedBeforeEnding(std::function<void()> stop) : stop_(std::move(stop)) {
    Stops().push_back(&stop_);
}

TStoppedBeforeEnding::~TStoppedBeforeEnding() {
    auto& stops = Stops();
    stops.erase(std::remove(stops.begin(), stops.end(), &stop_), stops.end());
}

void TStoppedBeforeEnding::StopAll() noexcept {
    const auto& stops = Stops();
    for (auto stop = stops.rbegin(); stop != stops.rend(); ++stop) {
        try {
            (**stop)();
        } catch (...) {
            // A stop that fails leaves its timers on; the others still stop and the program still ends.
        }
    }
    MSG tick;
    while (PeekMessageW(&tick, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
    }
}

TEndingBox ReplaceEndingBox(TEndingBox box) noexcept {
    return std::exchange(EndingBox, box);
}

void EndProgramOnException(std::exception_ptr failure) noexcept {
    const char* what = What(failure);
    TStoppedBeforeEnding::StopAll();
    try {
        WriteLog(kShellLogCategory, std::string_view(std::string("ending on an exception: ") + what));
        EndingBox(BoxText(what));
    } catch (...) {
        // Out of memory even for the line or the box: the program still ends, and ends the same way.
    }
    ExitProcess(kEndedByExceptionExitCode);
}

HRESULT ErrorCodeOfException(std::exception_ptr failure) noexcept {
    const char* what = What(failure);
    try {
        WriteLog(kShellLogCategory, std::string_view(std::string("answering a screen reader failed: ") + what));
    } catch (...) {
        // No memory for the line: the client still gets its code.
    }
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
