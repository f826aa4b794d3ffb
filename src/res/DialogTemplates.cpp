/*
 * Holds the layouts of the module's two pages and two dialogs as constant tables and looks one up
 * by id. Each item table lists the controls of one layout, a row of kTemplates joins that table to
 * a caption, size, font and style, and FindDialogTemplate hands out a pointer to the row.
 * CDialog::CreateControls passes the row on to CDialogBuilder::Build. The order of items matters,
 * since it is the tab order and an up-down belongs to the control before it. Apart from
 * IDC_STATIC, an id has to be unique only within its own table: 276 is a text style list in Style
 * but an icon font list in General.
 */
#include "DialogTemplates.h"

#include "Resources.h"

namespace res
{
namespace
{
using K = ControlKind;
// Base style of the edit fields: 256 + 512 + 16 = 784. Rows add what differs, as 434 does with
// CS_READONLY and CS_HIDDEN, which gives 793 and starts that field hidden at the same position as
// 127 and 5040.
constexpr unsigned kEdit = CS_BORDER | CS_TABSTOP | CS_AUTOHSCROLL;
// The absent CS_DROPDOWN bit is what makes this a list without typing. Rows with changing order
// add CS_SORT, as 5043 and 265 do. The lists with fixed strings leave it out, so an index keeps
// matching the place in the row: in 276 of the Style page 0 is "normal" and 3 is "bold italic".
constexpr unsigned kList = CS_TABSTOP;                 // drop-down list
// CS_AUTOHSCROLL is not included, so a row whose edit field should scroll adds it itself: 5040
// does, while 5018 with its short frame names does not.
constexpr unsigned kCombo = CS_TABSTOP | CS_DROPDOWN;  // drop-down with an edit field
// Has the same value as kList, so only the row's ControlKind tells a button from a list. The check
// box 5058 uses it too, and the OK buttons add CS_DEFAULT, giving 512 + 4 = 516.
constexpr unsigned kButton = CS_TABSTOP;
// Leaves out CS_TABSTOP, so the arrows are no tab stop of their own. An up-down row must come
// directly after its edit row, as 5081 comes after 5080; a row inserted between them would become
// the buddy instead.
constexpr unsigned kUpDown = UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

// Style page.
const CDialogItem kStyleItems[] = {
    {IDC_STATIC, K::GroupBox, L"Menu", 6, 4, 338, 82, 0, {}},
    {IDC_STATIC, K::Static, L"Font:", 12, 16, 44, 12, 0, {}},
    {5043, K::ComboBox, nullptr, 65, 16, 85, 99, kList | CS_SORT, {}},
    {IDC_STATIC, K::Static, L"Style:", 12, 33, 44, 12, 0, {}},
    {276, K::ComboBox, nullptr, 65, 33, 85, 51, kList, {L"normal", L"italic", L"bold", L"bold italic"}},
    {IDC_STATIC, K::Static, L"Text:", 12, 50, 51, 14, 0, {}},
    {149, K::PushButton, L"Text", 65, 50, 85, 12, kButton, {}},
    {IDC_STATIC, K::Static, L"Breakpoint:", 12, 67, 42, 12, 0, {}},
    {163, K::Edit, nullptr, 65, 67, 40, 12, kEdit, {}},
    {IDC_STATIC, K::Static, L"Font size (main):", 176, 16, 64, 12, 0, {}},
    {5042, K::ComboBox, nullptr, 245, 16, 40, 99, kList, {}},
    {IDC_STATIC, K::Static, L"Font size (sub):", 176, 33, 64, 12, 0, {}},
    {5044, K::ComboBox, nullptr, 245, 33, 40, 99, kList, {}},
    {IDC_STATIC, K::GroupBox, L"Trigger Button", 6, 89, 338, 66, 0, {}},
    {IDC_STATIC, K::Static, L"Background:", 12, 101, 51, 14, 0, {}},
    {154, K::PushButton, L"Background", 65, 101, 85, 12, kButton, {}},
    {IDC_STATIC, K::Static, L"Border color:", 176, 101, 51, 14, 0, {}},
    {155, K::PushButton, L"Border", 245, 101, 85, 12, kButton, {}},
    {IDC_STATIC, K::Static, L"Icon:", 12, 118, 51, 14, 0, {}},
    {152, K::PushButton, L"Text", 65, 118, 85, 12, kButton, {}},
    {IDC_STATIC, K::Static, L"Border width:", 176, 118, 44, 12, 0, {}},
    {5080, K::Edit, nullptr, 245, 118, 40, 12, kEdit, {}},
    {5081, K::UpDown, nullptr, 286, 118, 11, 14, kUpDown, {}},
    {IDC_STATIC, K::Static, L"Icon size:", 12, 135, 44, 12, 0, {}},
    {5078, K::Edit, nullptr, 65, 135, 40, 12, kEdit, {}},
    {5079, K::UpDown, nullptr, 101, 135, 11, 14, kUpDown, {}},
    {IDC_STATIC, K::Static, L"Border radius:", 176, 135, 44, 12, 0, {}},
    {5082, K::Edit, nullptr, 245, 135, 40, 12, kEdit, {}},
    {5083, K::UpDown, nullptr, 285, 131, 11, 14, kUpDown, {}},
    {IDC_STATIC, K::GroupBox, L"Animation", 6, 158, 338, 50, CS_HIDDEN, {}},
    {IDC_STATIC, K::Static, L"Animation:", 12, 171, 41, 12, CS_HIDDEN, {}},
    {277, K::ComboBox, nullptr, 65, 171, 85, 50, kList | CS_HIDDEN, {L"none", L"slide"}},
    {252, K::Static, L"Easing:", 12, 188, 46, 12, CS_HIDDEN, {}},
    {1129, K::ComboBox, nullptr, 65, 188, 85, 80, kList | CS_HIDDEN,
     {L"linear",         L"swing",           L"jswing",        L"easeInQuad",     L"easeOutQuad",
      L"easeInOutQuad",  L"easeInCubic",     L"easeOutCubic",  L"easeInOutCubic", L"easeInQuart",
      L"easeOutQuart",   L"easeInOutQuart",  L"easeInQuint",   L"easeOutQuint",   L"easeInOutQuint",
      L"easeInSine",     L"easeOutSine",     L"easeInOutSine", L"easeInExpo",     L"easeOutExpo",
      L"easeInOutExpo",  L"easeInCirc",      L"easeOutCirc",   L"easeInOutCirc",  L"easeInElastic",
      L"easeOutElastic", L"easeInOutElastic", L"easeInBack",   L"easeOutBack",    L"easeInOutBack",
      L"easeInBounce",   L"easeOutBounce",   L"easeInOutBounce"}},
    {IDC_STATIC, K::Static, L"Duration:", 176, 171, 42, 12, CS_HIDDEN, {}},
    {320, K::Edit, nullptr, 245, 171, 40, 12, kEdit | CS_HIDDEN, {}},
    {324, K::UpDown, nullptr, 279, 172, 11, 14, kUpDown | CS_HIDDEN, {}},
};

// General page.
const CDialogItem kGeneralItems[] = {
    {IDC_STATIC, K::GroupBox, L"Menu Items", 6, 4, 338, 202, 0, {}},
    {345, K::TreeView, nullptr, 14, 17, 264, 181,
     TVS_BUTTONS | TVS_LINES | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT | CS_BORDER | CS_TABSTOP, {}},
    {5027, K::PushButton, L"&Add...", 285, 17, 50, 14, kButton, {}},
    {5028, K::PushButton, L"&Edit...", 285, 35, 50, 14, kButton, {}},
    {5029, K::PushButton, L"&Delete", 285, 53, 50, 14, kButton, {}},
    {606, K::PushButton, L"&Copy", 285, 71, 50, 14, kButton, {}},
    {1182, K::PushButton, L"&Paste", 285, 89, 50, 14, kButton, {}},
    {5037, K::PushButton, L"Move &Up", 285, 130, 50, 14, kButton, {}},
    {5038, K::PushButton, L"Move &Down", 285, 148, 50, 14, kButton, {}},
    {1242, K::PushButton, L"<<", 285, 166, 50, 14, kButton, {}},
    {1243, K::PushButton, L">>", 285, 184, 50, 14, kButton, {}},
    {IDC_STATIC, K::GroupBox, L"Icon Font Library", 6, 210, 338, 36, 0, {}},
    {250, K::Static, L"Icon Font:", 12, 224, 37, 12, 0, {}},
    {276, K::ComboBox, nullptr, 57, 224, 100, 49, kList, {L"Font Awesome"}},
    {5058, K::CheckBox, L"Publish icons as inline SVG", 196, 224, 101, 10, kButton, {}},
};

// Add Menu Item dialog.
const CDialogItem kMenuItemItems[] = {
    {IDC_STATIC, K::GroupBox, L"General", 6, 3, 288, 68, 0, {}},
    {IDC_STATIC, K::Static, L"Te&xt:", 12, 16, 49, 12, 0, {}},
    {142, K::Edit, nullptr, 62, 16, 225, 12, kEdit, {}},
    {IDC_STATIC, K::Static, L"&Icon:", 12, 33, 49, 12, 0, {}},
    {5065, K::ComboBox, nullptr, 62, 33, 100, 175, kList | CS_OWNERDRAW, {}},
    {IDC_STATIC, K::Static, L"&Color:", 12, 50, 49, 12, 0, {}},
    {5074, K::PushButton, L"Color", 62, 50, 100, 14, kButton, {}},
    {IDC_STATIC, K::GroupBox, L"Link", 6, 75, 288, 67, 0, {}},
    {IDC_STATIC, K::Static, L"&Link To:", 12, 88, 49, 12, 0, {}},
    {148, K::ComboBox, nullptr, 62, 88, 100, 50, kList,
     {L"External web address", L"Page in this project", L"Email address", L"File"}},
    {5051, K::Static, L"&URL:", 12, 105, 49, 12, 0, {}},
    {5040, K::ComboBox, nullptr, 62, 105, 225, 72, kCombo | CS_AUTOHSCROLL, {}},
    {434, K::Edit, nullptr, 62, 105, 225, 12, kEdit | CS_READONLY | CS_HIDDEN, {}},
    {127, K::Edit, nullptr, 62, 105, 225, 12, kEdit, {}},
    {692, K::ComboBox, nullptr, 62, 105, 225, 30, kList | CS_HIDDEN,
     {L"Parent Page", L"Child Page", L"Next Page", L"Previous Page ", L"Back", L"Close the current browser window",
      L"Print the current page", L"Reload Page"}},
    {192, K::PushButton, L"&Select...", 237, 122, 50, 14, kButton | CS_HIDDEN, {}},
    {128, K::PushButton, L"&Browse...", 237, 122, 50, 14, kButton | CS_HIDDEN, {}},
    {IDC_STATIC, K::Static, L"Book&mark:", 12, 122, 49, 12, 0, {}},
    {265, K::ComboBox, nullptr, 62, 122, 100, 75, kList | CS_SORT, {}},
    {IDC_STATIC, K::GroupBox, L"Target Window or Frame", 6, 146, 288, 54, 0, {}},
    {427, K::Static, L"&Target:", 12, 160, 49, 12, 0, {}},
    {689, K::ComboBox, nullptr, 62, 160, 140, 67, kList,
     {L"Open in the same browser window", L"Open in a new browser window", L"Open in another window or frame"}},
    {688, K::Static, L"&Value:", 210, 160, 22, 12, 0, {}},
    {5018, K::ComboBox, nullptr, 237, 160, 50, 67, kCombo, {L"_blank", L"_self", L"_parent", L"_top"}},
    {IDOK, K::PushButton, L"OK", 189, 208, 50, 14, kButton | CS_DEFAULT, {}},
    {IDCANCEL, K::PushButton, L"Cancel", 244, 208, 50, 14, kButton, {}},
};

// Select Page dialog.
const CDialogItem kSelectPageItems[] = {
    {1006, K::TreeView, nullptr, 7, 8, 285, 221,
     TVS_BUTTONS | TVS_LINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | CS_BORDER | CS_TABSTOP, {}},
    {IDOK, K::PushButton, L"OK", 187, 234, 50, 14, kButton | CS_DEFAULT, {}},
    {IDCANCEL, K::PushButton, L"Cancel", 242, 234, 50, 14, kButton, {}},
};

// The spans take pointer and length from the item arrays, so a new control needs no count changed
// here, but the arrays must stay static because nothing is copied. The size does need care: the
// last buttons of Select Page end at 234 + 14 = 248 of 254 units, so another row of controls needs
// a larger cy. With base units of 6 and 13, Style's 350 x 212 becomes 350 * 6 / 4 = 525 by 212 *
// 13 / 8 = 344.5 pixels before rounding.
const CDialogTemplate kTemplates[] = {
    {IDD_STYLE, L"Style", 350, 212, L"MS Sans Serif", 8, 0, kStyleItems},
    {IDD_GENERAL, L"General", 350, 250, L"MS Sans Serif", 8, 0, kGeneralItems},
    {IDD_MENU_ITEM, L"Add Menu Item", 300, 228, L"MS Shell Dlg", 8, 0, kMenuItemItems},
    {IDD_SELECT_PAGE, L"Select Page", 300, 254, L"MS Shell Dlg", 8, DS_RESIZABLE | DS_MAXIMIZEBOX, kSelectPageItems},
};
} // namespace

// Compares the ids row by row, so with a duplicate id the first row would win. The result points
// into the constant table: it stays valid for the whole run and the caller must not delete it.
const CDialogTemplate* FindDialogTemplate(int nId)
{
    // The loop variable has to be a reference, because its address is returned; a copy would be
    // gone after the loop.
    for (const CDialogTemplate& t : kTemplates)
        if (t.nId == nId)
            return &t;
    // Callers have to test for this: CDialog::CreateControls returns early and leaves the dialog
    // without title or controls.
    return nullptr;
}
} // namespace res
