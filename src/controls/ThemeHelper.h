#pragma once
// Draws parts of the desktop's visual style, here the application's QStyle, for controls that
// paint themselves, and keeps the last theme it opened so repeated painting does not reopen it.

#include "platform/Types.h"

#include <QPointer>
#include <QString>

class QPainter;
class QRect;
class QStyle;

typedef long HRESULT;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_INVALIDARG = HRESULT(0x80070057L);

// Parts and states of the combo box class.
constexpr int CP_DROPDOWNBUTTON = 1;
constexpr int CBXS_NORMAL = 1;
constexpr int CBXS_HOT = 2;
constexpr int CBXS_PRESSED = 3;
constexpr int CBXS_DISABLED = 4;

class CThemeHelper
{
public:
    struct CTheme
    {
        QPointer<QStyle> pStyle;
        QString strClassList;
    };
    typedef const CTheme* HTHEME;

    CThemeHelper();
    ~CThemeHelper();
    CThemeHelper(const CThemeHelper&) = delete;
    CThemeHelper& operator=(const CThemeHelper&) = delete;

    // The theme of a class list ("COMBOBOX"), or of the window's class when none is given; the
    // open theme again when it is for the same window and list.
    HTHEME OpenTheme(QWidget* pWindow, const wchar_t* pszClassList);
    // keep: leave the theme open for the next paint.
    HRESULT CloseTheme(BOOL bKeep);
    HRESULT DrawBackground(QPainter* pPainter, int nPartId, int nStateId, const QRect& rect, const QRect* pClip);
    // TRUE when the application draws with a style.
    BOOL IsAppThemed() const;

private:
    CTheme* m_hTheme = nullptr;
    QString m_strClassList;
    QPointer<QWidget> m_hwndTheme;
};
