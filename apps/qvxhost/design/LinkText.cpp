/*
 * Splits a stored link into a kind and a field text, and joins the two again. KindOf reads the
 * kind from the link's beginning, FieldText drops the prefix that the kind implies, and Compose
 * puts it back. Web and page links show in full.
 */
#include "design/LinkText.h"

#include <QRegularExpression>

namespace linktext
{
namespace
{
const QString kMail = QStringLiteral("mailto:");
const QString kFile = QStringLiteral("file://");

bool HasScheme(const QString& strText)
{
    static const QRegularExpression s_scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return s_scheme.match(strText).hasMatch();
}

QString WithoutPrefix(QString strText, const QString& strPrefix)
{
    while (strText.startsWith(strPrefix, Qt::CaseInsensitive))
        strText.remove(0, strPrefix.size());
    return strText;
}

// "http://https://host/" as a field that started with a scheme gives it: the last scheme counts.
QString WebAddress(QString strText)
{
    static const QRegularExpression s_doubled(QStringLiteral("^(?:https?:/*)+(https?://)"),
                                              QRegularExpression::CaseInsensitiveOption);
    strText.replace(s_doubled, QStringLiteral("\\1"));
    if (strText.isEmpty() || HasScheme(strText) || strText.startsWith(QLatin1Char('/')) ||
        strText.startsWith(QLatin1Char('#')))
        return strText;
    return QStringLiteral("https://") + strText;
}
} // namespace

// The order matters: mailto: and file: are schemes too, so they are tested before HasScheme would
// make them web addresses. An empty link counts as web, "about.html" as a page.
EKind KindOf(const QString& strLink)
{
    if (strLink.startsWith(kMail, Qt::CaseInsensitive))
        return EKind::Email;
    if (strLink.startsWith(kFile, Qt::CaseInsensitive))
        return EKind::File;
    if (strLink.startsWith(QLatin1Char('#')))
        return EKind::Bookmark;
    if (strLink.isEmpty() || HasScheme(strLink) || strLink.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return EKind::Web;
    return EKind::Page;
}

QString FieldText(const QString& strLink, EKind kind)
{
    switch (kind)
    {
    case EKind::Email: return WithoutPrefix(strLink, kMail);
    case EKind::File: return WithoutPrefix(strLink, kFile);
    case EKind::Bookmark: return strLink.startsWith(QLatin1Char('#')) ? strLink.mid(1) : strLink;
    case EKind::Web:
    case EKind::Page: break;
    }
    return strLink;
}

QString Compose(EKind kind, const QString& strField)
{
    const QString strText = strField.trimmed();
    switch (kind)
    {
    case EKind::Web: return WebAddress(strText);
    case EKind::Page: return strText;
    case EKind::File: return strText.isEmpty() ? QString() : kFile + WithoutPrefix(strText, kFile);
    case EKind::Email: return strText.isEmpty() ? QString() : kMail + WithoutPrefix(strText, kMail);
    case EKind::Bookmark:
        return strText.isEmpty() ? QString() : QLatin1Char('#') + (strText.startsWith('#') ? strText.mid(1) : strText);
    }
    return strText;
}
} // namespace linktext
