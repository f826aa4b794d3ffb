/*
 * Completes the names of files to be saved and turns the host's error messages into sentences for
 * someone who does not know JSON parsers. It keeps no state apart from two compiled patterns.
 */
#include "design/FileNames.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace filenames
{
const char kWidgetFilter[] = "Widget files (*.qvx *.json);;Project records (*.qvx);;JSON descriptions (*.json)";

QString WithWidgetExtension(const QString& strPath, const QString& strChosenFilter)
{
    const QString strSuffix = QFileInfo(strPath).suffix().toLower();
    if (strSuffix == QLatin1String("qvx") || strSuffix == QLatin1String("json"))
        return strPath;
    // Only the filter for JSON alone names *.json without *.qvx. Under it "menu" becomes
    // menu.json; the combined filter, or none, gives menu.qvx.
    const bool bJson = strChosenFilter.contains(QLatin1String("*.json")) && !strChosenFilter.contains(QLatin1String("*.qvx"));
    return strPath + (bJson ? QStringLiteral(".json") : QStringLiteral(".qvx"));
}

QString PlainProblem(const QString& strMessage)
{
    QString strText = strMessage;
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error while parsing
    // object key - unexpected end of input; expected string literal"
    static const QRegularExpression s_tag(QStringLiteral("\\[json\\.exception\\.[a-z_]+\\.\\d+\\]\\s*"));
    strText.remove(s_tag);
    static const QRegularExpression s_parse(QStringLiteral(
        "(?:parse error|syntax error)(?: at)? (line \\d+, column \\d+): syntax error while parsing [^-]*- (.*)$"));
    const QRegularExpressionMatch m = s_parse.match(strText);
    if (m.hasMatch())
    {
        QString strWhat = m.captured(2);
        strWhat.replace(QStringLiteral("unexpected end of input"), QStringLiteral("the file ends too early"));
        strWhat.replace(QStringLiteral("invalid literal"), QStringLiteral("a word JSON does not know"));
        strWhat.replace(QStringLiteral("; expected "), QStringLiteral(", where JSON expects "));
        strWhat.replace(QStringLiteral("string literal"), QStringLiteral("a name in quotes"));
        strText = strText.left(m.capturedStart()) + m.captured(1) + QStringLiteral(": ") + strWhat;
    }
    strText.replace(QStringLiteral("not a valid widget record: "), QStringLiteral("not a widget file, or a damaged one ("));
    // The replacement opened a bracket before the reason; it can only be closed at the very end of
    // the text.
    if (strText.contains(QStringLiteral("or a damaged one (")))
        strText += QLatin1Char(')');
    return strText;
}
} // namespace filenames
