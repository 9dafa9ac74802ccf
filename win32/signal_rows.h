// The rows of the signal window's layout as they stand now: where each lies, whether it is shown, its text
// and its picture.
#pragma once

#include "flow/layout_table.h"
#include "flow/signal_controls.h"
#include "win32/picture_loader.h"
#include "win32/row_painter.h"
#include "win32/windows_api.h"

#include <string>
#include <vector>

// One row of the layout as it stands now.
struct TSignalRow {
    const TControlLayout* Layout = nullptr;
    RECT Place{};    // in the window's client area
    int Parent = -1; // index of the parent row; -1 for the window
    bool Shown = false;
    std::u16string Text;
    TPicture Picture;
};

// Every row of the layout in creation order, which is also the painting order, each in its first state with its
// picture decoded.
class TSignalRows {
public:
    explicit TSignalRows(const TPictureLoader& pictures);

    // The row of `control`; null for the window itself.
    TSignalRow* Find(TSignalControl control);
    const TSignalRow* Find(TSignalControl control) const;

    // Whether the row is on the screen: shown, and so is every row it lies in.
    bool Visible(const TSignalRow& row) const;

    const std::vector<TSignalRow>& All() const { return rows_; }

    // Paints the window's background and every visible row that reaches into `dirty`, in creation order.
    void Paint(HDC dc, const RECT& dirty, const TRowPainter& painter) const;

private:
    std::vector<TSignalRow> rows_;
};
