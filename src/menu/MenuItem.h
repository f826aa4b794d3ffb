#pragma once
// One menu entry with its sub-items, and the colourless form the clipboard carries.

#include "platform/Platform.h"

class CMenuItem;
class CMenuBarItem;

// Deepest nesting a stored menu may have; deeper records are refused as malformed.
constexpr int kMaxMenuDepth = 1000;

class CMenuItemArray : public CArray<CMenuItem>
{
};

class CMenuBarItemArray : public CArray<CMenuBarItem>
{
};

class CMenuItem : public CObject
{
    DECLARE_DYNCREATE(CMenuItem)

public:
    CMenuItem();
    CMenuItem(const CMenuItem& src);
    CMenuItem& operator=(const CMenuItem& src);
    ~CMenuItem() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump() const override {}

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon;
    CString m_strTextCopy;
    COLORREF m_crColor;
    CMenuItemArray m_SubItems;
};

class CMenuBarItem : public CObject
{
    DECLARE_DYNCREATE(CMenuBarItem)

public:
    CMenuBarItem();
    CMenuBarItem(const CMenuBarItem& src);
    CMenuBarItem& operator=(const CMenuBarItem& src);
    ~CMenuBarItem() override;

    void Serialize(CArchive& ar) override;
    void AssertValid() const override {}
    void Dump() const override {}

    CString m_strText;
    CString m_strURL;
    CString m_strTarget;
    CString m_strIcon;
    CString m_strTextCopy;
    CMenuBarItemArray m_SubItems;
};
