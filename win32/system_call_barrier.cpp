// The end of the program after an exception reached the barrier: the log, the error box, the exit.
#include "win32/system_call_barrier.h"

#include "win32/error_box.h"
#include "win32/program_log.h"
#include "win32/windows_api.h"

namespace {

void ShowEndingErrorBox(const std::u16string& text) {
    ShowErrorBox(nullptr, text);
}

TEndingBox endingBox = &ShowEndingErrorBox;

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

TEndingBox ReplaceEndingBox(TEndingBox box) noexcept {
    return std::exchange(endingBox, box);
}

void EndProgramOnException(std::exception_ptr failure) noexcept {
    const char* what = What(failure);
    try {
        WriteLog("varnolite.shell", std::string_view(std::string("ending on an exception: ") + what));
        endingBox(BoxText(what));
    } catch (...) {
        // Out of memory even for the line or the box: the program still ends, and ends the same way.
    }
    ExitProcess(kEndedByExceptionExitCode);
}
