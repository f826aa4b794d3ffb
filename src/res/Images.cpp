// The toolbar picture and the three icons, rendered at compile time from their shapes.

#include "ImageData.h"
#include "Resources.h"

#include <string>

namespace
{
using namespace res::image;

// The trigger button: three white bars on the button's default grey.
constexpr std::array<CShape, 4> kToolbarShapes = {
    Box(0x424242, 1, 1, 15, 15, 2),
    Box(0xFFFFFF, 4, 4, 12, 5.75),
    Box(0xFFFFFF, 4, 7.25, 12, 9),
    Box(0xFFFFFF, 4, 10.5, 12, 12.25),
};

// The menu: a panel with three entries, the first one picked out.
constexpr std::array<CShape, 5> kMenuShapes = {
    Box(0x37474F, 1, 1.5, 15, 14.5, 2),
    Box(0x546E7A, 2, 2.5, 14, 13.5, 1.25),
    Box(0x4FC3F7, 3.5, 4, 12.5, 6),
    Box(0xFFFFFF, 3.5, 7, 12.5, 9),
    Box(0xFFFFFF, 3.5, 10, 12.5, 12),
};

// An item, also a page: a sheet with a folded corner and lines of text.
constexpr std::array<CShape, 6> kItemShapes = {
    Polygon(0x607D8B, CPoint2{2.5, 0.5}, CPoint2{10.25, 0.5}, CPoint2{13.5, 3.75}, CPoint2{13.5, 15.5},
            CPoint2{2.5, 15.5}),
    Polygon(0xFFFFFF, CPoint2{3.5, 1.5}, CPoint2{9.75, 1.5}, CPoint2{12.5, 4.25}, CPoint2{12.5, 14.5},
            CPoint2{3.5, 14.5}),
    Polygon(0xB0BEC5, CPoint2{9.5, 1}, CPoint2{13, 4.5}, CPoint2{9.5, 4.5}),
    Box(0x1E88E5, 5, 6.5, 11, 7.75),
    Box(0x1E88E5, 5, 9, 11, 10.25),
    Box(0x1E88E5, 5, 11.5, 9, 12.75),
};

// A folder: the tab at the back, the pocket in front.
constexpr std::array<CShape, 4> kFolderShapes = {
    Polygon(0xC8901A, CPoint2{1, 2.5}, CPoint2{6, 2.5}, CPoint2{7.5, 4}, CPoint2{15, 4}, CPoint2{15, 13.5},
            CPoint2{1, 13.5}),
    Box(0xFFF3C4, 2, 5, 14, 12),
    Box(0xE9A825, 1, 6, 15, 14, 0.75),
    Box(0xFFCA28, 1.75, 6.75, 14.25, 13.25, 0.5),
};

constexpr auto kToolbarBmp = MakeBmp<16>(kToolbarShapes, 0xC0C0C0);
constexpr auto kMenuIco = MakeIco(kMenuShapes);
constexpr auto kItemIco = MakeIco(kItemShapes);
constexpr auto kFolderIco = MakeIco(kFolderShapes);

} // namespace

namespace res
{
std::span<const CBuiltinResource> ModuleImages()
{
    static const CBuiltinResource s_images[] = {
        {IDB_TOOLBAR, kTypeBitmap, kToolbarBmp},
        {IDI_MENU, kTypeIcon, kMenuIco},
        {IDI_ITEM, kTypeIcon, kItemIco},
        {IDI_FOLDER, kTypeIcon, kFolderIco},
    };
    return s_images;
}
} // namespace res
