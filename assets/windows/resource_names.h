// Names under which the Windows program file carries its assets, for the code that looks them up.
// The resource script varnolite.rc gives the resources these names; a test checks that the two agree.
#pragma once

namespace varnolite::resource_names {

// The icon group of the program file and of the signal window.
inline constexpr wchar_t kProgramIcon[] = L"MAINICON";

// The alert sound: a complete WAV file, played from memory.
inline constexpr wchar_t kAlertSound[] = L"AUDIO1";
inline constexpr wchar_t kAlertSoundType[] = L"WAV";

// The pictures, each the committed PNG or JPEG file as it is, of the raw data type (RT_RCDATA).
inline constexpr wchar_t kBackgroundArt[] = L"SIGNAL_BACKGROUND";
inline constexpr wchar_t kChartPicture[] = L"CHART";
inline constexpr wchar_t kCrossMark[] = L"MARK_CROSS";
inline constexpr wchar_t kTickMark[] = L"MARK_TICK";
inline constexpr wchar_t kDialogArt[] = L"DIALOG_ART";

// Number of the raw data type (RT_RCDATA), so that code without <windows.h> can name it.
inline constexpr int kPictureType = 10;

} // namespace varnolite::resource_names
