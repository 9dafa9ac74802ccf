// What the signal window tells screen readers: its named rows as they stand, painted or child controls.
#pragma once

#include "flow/signal_controls.h"
#include "win32/accessible_object.h"
#include "win32/signal_child_controls.h"
#include "win32/signal_rows.h"
#include "win32/windows_api.h"

// Makes `window` and its child controls answer screen readers from the flow's names, the rows' present state and
// the child controls' text. The rows and the controls must outlive the window.
void ServeSignalWindowAccessible(HWND window, const TSignalRows& rows, const TSignalChildControls& children);

// Tells screen readers that `control` of the signal window `window` changed as `change` says, and the controls inside
// it that show or hide with it; a new caption changes the name of the window's client area.
void AnnounceSignalControlChange(HWND window, const TSignalRows& rows, const TSignalChildControls& children,
                                 TSignalControl control, TAccessibleChange change);
