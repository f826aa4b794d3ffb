#include "host/QuorvexExtension.h"
#include "util/Format.h"

// The document-ready script that opens, closes and unfolds the menu, the resources and fonts the
// host publishes with the page, and the files the widget writes beside the page.

CString CQuorvexExtension::DoGetDocumentReadyScript()
{
    // The sub-menu handler is bound below the widget's own list: bound by class alone, every
    // widget's script would bind every widget's items, two handlers would toggle "active" twice
    // and no sub-menu would ever unfold on a page with two menus.
    // The close handler keeps its timer with the list, so that opening the menu again before the
    // timer runs cancels it instead of being undone by it a moment later.
    static const wchar_t* const kLines[] = {
        L"   $('#$ID$-button').on('click', function()\r\n",
        L"   {\r\n",
        L"      if (!$('#$ID$').hasClass('open'))\r\n",
        L"      {\r\n",
        L"         clearTimeout($('#$ID$').data('close-timer'));\r\n",
        L"         $('#$ID$').removeClass('close');\r\n",
        L"         $('#$ID$').addClass('open');\r\n",
        L"         $('#$ID$-close').show();\r\n",
        L"      }\r\n",
        L"   });\r\n",
        L"   $('#$ID$-close').on('click', function()\r\n",
        L"   {\r\n",
        L"      if ($('#$ID$').hasClass('open'))\r\n",
        L"      {\r\n",
        L"         $('#$ID$').addClass('close');\r\n",
        L"         $('#$ID$-close').hide();\r\n",
        L"         $('#$ID$').data('close-timer', setTimeout(function(){ $('#$ID$').removeClass('open'); }, 1300));\r\n",
        L"      }\r\n",
        L"   });\r\n",
        L"   $('#$ID$ .menu-link.sub').on('click', function()\r\n",
        L"   {\r\n",
        L"      if ($(this).hasClass('active'))\r\n",
        L"      {\r\n",
        L"         $(this).removeClass('active');\r\n",
        L"      }\r\n",
        L"      else\r\n",
        L"      {\r\n",
        L"         $(this).addClass('active');\r\n",
        L"      }\r\n",
        L"   });\r\n",
    };
    CString script;
    for (const wchar_t* pszLine : kLines)
        script += pszLine;
    return script;
}

void CQuorvexExtension::DoIncludeResource(CStringArray& arrResources)
{
    AddUniqueString(arrResources, L"jquery-1.11.1.min.js");

    // Icons count on the two levels the markup writes; deeper ones never reach the page.
    BOOL bIcons = FALSE;
    for (const CMenuItem& item : m_Items)
    {
        if (!item.m_strIcon.IsEmpty())
            bIcons = TRUE;
        for (const CMenuItem& sub : item.m_SubItems)
            if (!sub.m_strIcon.IsEmpty())
                bIcons = TRUE;
    }
    if (!m_bInlineSVG && IsFontAwesome(m_strIconFont) && bIcons)
        AddUniqueString(arrResources, L"fontawesome-webfont.ttf");
}

void CQuorvexExtension::DoIncludeFonts(CStringArray& arrFonts)
{
    AddUniqueString(arrFonts, m_strFontName);
}

int CQuorvexExtension::DoCopyFiles(const wchar_t* pszFolder)
{
    CString strDestination(pszFolder);
    strDestination += PrepareImagesFolder(pszFolder, L"x.js");
    // The widget ships no script file of its own, so this writes nothing; it stays for a build
    // that does carry one.
    int nResult = SaveResourceToFile(L"qv.multilevelmenu.js", L"JS", strDestination);
    // Every item is still handled after a failed copy, but the host learns of the failure: a
    // result of 1 regardless would let it publish a page that links to a missing or stale file.
    for (CMenuItem& item : m_Items)
        if (!CopyLinkedFiles(pszFolder, &item))
            nResult = 0;
    return nResult;
}
