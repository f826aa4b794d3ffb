#pragma once
// The dialog templates of the module as data: every control with its id, kind, text, rectangle
// in dialog units, styles and the strings a combo box starts with.

#include "platform/Types.h"

#include <initializer_list>
#include <span>

namespace res
{
// Id of controls that handlers never look up (labels, frames).
constexpr int IDC_STATIC = -1;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

enum class ControlKind
{
    GroupBox,
    Static,
    Edit,
    PushButton,
    CheckBox,
    ComboBox,
    TreeView,
    UpDown,
};

// Styles that change how a control is made or shown.
enum ControlStyle : unsigned
{
    CS_HIDDEN = 1u << 0,        // not visible when the dialog opens
    CS_DISABLED = 1u << 1,
    CS_DEFAULT = 1u << 2,       // the default push button
    CS_READONLY = 1u << 3,      // edit
    CS_AUTOHSCROLL = 1u << 4,   // edit, editable combo box
    CS_DROPDOWN = 1u << 5,      // combo box with an edit field (otherwise a drop-down list)
    CS_SORT = 1u << 6,          // combo box keeps its strings sorted
    CS_OWNERDRAW = 1u << 7,     // combo box entries drawn by the owner, of variable height
    CS_BORDER = 1u << 8,
    CS_TABSTOP = 1u << 9,
    TVS_BUTTONS = 1u << 10,
    TVS_LINES = 1u << 11,
    TVS_LINESATROOT = 1u << 12,
    TVS_SHOWSELALWAYS = 1u << 13,
    TVS_FULLROWSELECT = 1u << 14,
    UDS_ALIGNRIGHT = 1u << 15,  // up-down: sits at the right edge of its buddy, the control before it
    UDS_SETBUDDYINT = 1u << 16,
    UDS_ARROWKEYS = 1u << 17,
    UDS_NOTHOUSANDS = 1u << 18,
};

// Styles of the dialog itself.
enum DialogStyle : unsigned
{
    DS_RESIZABLE = 1u << 0,
    DS_MAXIMIZEBOX = 1u << 1,
};

struct CDialogItem
{
    int nId;
    ControlKind kind;
    const wchar_t* pszText;
    int x, y, cx, cy; // dialog units
    unsigned nStyle;
    std::initializer_list<const wchar_t*> initialStrings; // combo boxes only
};

struct CDialogTemplate
{
    int nId;
    const wchar_t* pszCaption;
    int cx, cy; // dialog units
    const wchar_t* pszFontFace;
    int nPointSize;
    unsigned nStyle;
    std::span<const CDialogItem> items; // in tab order
};

// The template of that id, or nullptr.
const CDialogTemplate* FindDialogTemplate(int nId);
} // namespace res
