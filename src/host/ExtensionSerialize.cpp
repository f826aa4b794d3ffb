/*
 * Loads or stores the widget's settings through a single sequence of calls, with the Exchange
 * overloads choosing the direction from the archive. Both directions therefore share one order.
 * Moving, adding or removing a call shifts every value after it and makes existing records
 * unreadable. An exception midway through a load leaves the earlier fields with their new values.
 */
#include "QuorvexExtension.h"

// The widget's project record. The order of the values is the stored format and differs in places
// from the declaration order of the fields.

namespace
{
constexpr int kRecordVersion = 100;

void Exchange(CArchive& ar, int& n)
{
    if (ar.IsStoring())
        ar << n;
    else
        ar >> n;
}

void Exchange(CArchive& ar, COLORREF& cr)
{
    if (ar.IsStoring())
        ar << DWORD(cr);
    else
    {
        DWORD d;
        ar >> d;
        cr = d;
    }
}

void Exchange(CArchive& ar, CString& s)
{
    if (ar.IsStoring())
        ar << s;
    else
        ar >> s;
}
} // namespace

void CQuorvexExtension::DoSerialize(CArchive& ar)
{
    if (ar.IsLoading())
    {
        // The index points into the items about to be removed, so it must be invalidated before
        // they go.
        InvalidateLinkIndex();
        m_Items.RemoveAll();
    }

    int nVersion = kRecordVersion; // read but not interpreted: every version reads alike
    Exchange(ar, nVersion);
    Exchange(ar, m_nID);
    m_Items.Serialize(ar);
    Exchange(ar, m_strFontName);
    Exchange(ar, m_nFontSizeMain);
    Exchange(ar, m_nFontSizeSub);
    Exchange(ar, m_nReserved1);
    Exchange(ar, m_crText);
    Exchange(ar, m_nFontStyle);
    Exchange(ar, m_nReserved2);
    Exchange(ar, m_nReserved3);
    Exchange(ar, m_nReserved4);
    Exchange(ar, m_nReserved5);
    Exchange(ar, m_nReserved6);
    Exchange(ar, m_nReserved8);
    Exchange(ar, m_nAnimation);
    Exchange(ar, m_nDuration);
    Exchange(ar, m_nEasing);
    Exchange(ar, m_strBreakpoint);
    Exchange(ar, m_nReserved7);
    Exchange(ar, m_nIconSize);
    Exchange(ar, m_nBorderRadius);
    Exchange(ar, m_nBorderWidth);
    Exchange(ar, m_crIcon);
    Exchange(ar, m_crBorder);
    Exchange(ar, m_crBackground);
    m_BreakpointData.Serialize(ar);
    Exchange(ar, m_strIconFont);
    // Any nonzero flag is written as 1. The local copy keeps storing from changing the member,
    // which is assigned only on loading.
    int nInlineSVG = m_bInlineSVG ? 1 : 0;
    Exchange(ar, nInlineSVG);
    if (ar.IsLoading())
        m_bInlineSVG = nInlineSVG;
}
