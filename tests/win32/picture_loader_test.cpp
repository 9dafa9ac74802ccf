// The program's pictures decoded from its resources under Wine: each at the size of its committed file, through the
// decoder of its format, and scaled once where a window asks for another size.
#include "assets/windows/resource_names.h"
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"

#include <gtest/gtest.h>

namespace {

namespace names = varnolite::resource_names;

struct TCommittedPicture {
    const char* File;
    const wchar_t* ResourceName;
    int Width;
    int Height;
};

// The committed files' own sizes (assets/images): the JPEG art and PNGs with alpha, each format's own decoder.
constexpr TCommittedPicture kPictures[] = {
    {"dialog_art.jpg", names::kDialogArt, 723, 480}, {"signal_background.png", names::kBackgroundArt, 934, 784},
    {"chart.png", names::kChartPicture, 378, 278},   {"mark_tick.png", names::kTickMark, 46, 57},
    {"mark_cross.png", names::kCrossMark, 46, 57},
};

class PictureLoaderTest : public ::testing::Test {
protected:
    const TComApartment apartment_;
    const TPictureLoader pictures_;
};

// The colour of one pixel of a decoded picture, read back through GDI.
COLORREF PixelAt(const TPicture& picture, int x, int y) {
    HDC dc = CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, picture.Bitmap.Get());
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteDC(dc);
    return colour;
}

TEST_F(PictureLoaderTest, every_picture_decodes_at_the_size_of_its_committed_file) {
    for (const TCommittedPicture& committed : kPictures) {
        SCOPED_TRACE(committed.File);
        const TPicture picture = pictures_.Load(committed.ResourceName);
        ASSERT_TRUE(picture.Bitmap);
        EXPECT_EQ(picture.Width, committed.Width);
        EXPECT_EQ(picture.Height, committed.Height);
        EXPECT_NE(PixelAt(picture, picture.Width / 2, picture.Height / 2), CLR_INVALID);
    }
}

TEST_F(PictureLoaderTest, a_picture_scaled_on_loading_has_the_asked_size) {
    const TPicture picture = pictures_.Load(names::kChartPicture, 189, 139);
    ASSERT_TRUE(picture.Bitmap);
    EXPECT_EQ(picture.Width, 189);
    EXPECT_EQ(picture.Height, 139);
}

TEST_F(PictureLoaderTest, a_resource_that_is_no_picture_or_is_missing_gives_an_empty_one) {
    // The alert sound is a resource of another type than the pictures', and no resource has the other name.
    for (const wchar_t* name : {L"VARNOLITE_NO_SUCH_PICTURE", names::kAlertSound}) {
        const TPicture picture = pictures_.Load(name);
        EXPECT_FALSE(picture.Bitmap);
        EXPECT_EQ(picture.Width, 0);
    }
}

} // namespace
