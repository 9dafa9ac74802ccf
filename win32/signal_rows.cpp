// The rows of the signal window's layout as they stand now.
#include "win32/signal_rows.h"

#include "win32/gdi_object.h"
#include "win32/layout_types.h"
#include "win32/picture_names.h"
#include "win32/wide_text.h"

#include <cstring>

// Turns the layout table into rows placed in the window's client area, then finds, tests and
// paints them. A row's parent is looked up among the rows already made, so a parent must come
// before its children in the table; a row with no match keeps -1 and the origin (0, 0). Changes
// made through Find take effect at the next Paint.
TSignalRows::TSignalRows(const TPictureLoader& pictures) {
    const auto layout = SignalWindowLayout();
    rows_.reserve(layout.size());
    for (const TControlLayout& layoutRow : layout) {
        TSignalRow row;
        row.Layout = &layoutRow;
        row.Shown = layoutRow.Shown;
        row.Text = FromWide(WideFromAscii(layoutRow.Content));
        POINT origin{0, 0};
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (std::strcmp(rows_[i].Layout->Name, layoutRow.Parent) == 0) {
                row.Parent = static_cast<int>(i);
                origin = {rows_[i].Place.left, rows_[i].Place.top};
            }
        }
        const TRect& geometry = layoutRow.Geometry;
        row.Place = ToRect(geometry, origin);
        if (const wchar_t* picture = PictureResourceName(layoutRow.Content)) {
            row.Picture = layoutRow.Kind == TControlKind::StretchedPicture
                              ? pictures.Load(picture, geometry.Width, geometry.Height)
                              : pictures.Load(picture);
        }
        rows_.push_back(std::move(row));
    }
}

TSignalRow* TSignalRows::Find(TSignalControl control) {
    const char* name = ControlName(control);
    for (TSignalRow& row : rows_) {
        if (std::strcmp(row.Layout->Name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

const TSignalRow* TSignalRows::Find(TSignalControl control) const {
    return const_cast<TSignalRows*>(this)->Find(control);
}

bool TSignalRows::Visible(const TSignalRow& row) const {
    if (!row.Shown) {
        return false;
    }
    // The recursion ends because the constructor gives a row the index of an earlier row, so each
    // step goes to a smaller index until -1.
    return row.Parent < 0 || Visible(rows_[static_cast<std::size_t>(row.Parent)]);
}

void TSignalRows::Paint(HDC dc, const RECT& dirty, const TRowPainter& painter) const {
    TGdiObject<HBRUSH> background(CreateSolidBrush(ToColorRef(kSignalWindowBackground)));
    FillRect(dc, &dirty, background.Get());
    for (const TSignalRow& row : rows_) {
        RECT overlap;
        // IntersectRect fails for rectangles that only touch: a row whose right edge is 50 is
        // skipped when `dirty` starts at left 50.
        if (Visible(row) && IntersectRect(&overlap, &row.Place, &dirty)) {
            painter.Paint(dc, *row.Layout, row.Place, row.Text, row.Picture);
        }
    }
}
