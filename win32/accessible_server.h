// The accessible objects (MSAA's IAccessible) of a window's controls: how a screen reader learns their roles, names,
// values and places, painted controls included.
#pragma once

#include "win32/accessible_controls.h"
#include "win32/windows_api.h"

#include <memory>

// Answers a WM_GETOBJECT sent to `window`: for OBJID_CLIENT, an object whose children are the named controls of
// `controls` (or, when `control` is an index into them, that one control itself, for its own child window). Zero
// for any other object, which the caller then leaves to the system.
LRESULT AnswerAccessibleQuery(const std::shared_ptr<TAccessibleControls>& controls, int control, WPARAM wParam,
                              LPARAM lParam);

// Makes the child window `window` of control number `control` answer for itself through the objects above, so that
// its name, role and value come from the same table as those of the painted controls.
void ServeControlAccessible(HWND window, const std::shared_ptr<TAccessibleControls>& controls, int control);

// Makes the window `window` answer WM_GETOBJECT for its client area with `controls`, and each child window among them
// for itself; the window's own procedure then needs no change.
void ServeWindowAccessible(HWND window, const std::shared_ptr<TAccessibleControls>& controls);
