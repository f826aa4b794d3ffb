#include "design/CheckPanel.h"

#include "check/Finding.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

namespace
{
constexpr int kPathRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;

QString FieldName(const std::string& strKey)
{
    static const struct
    {
        const char* pszKey;
        const char* pszName;
    } kNames[] = {{"m_strText", "label"}, {"m_strURL", "link"},      {"m_strTarget", "target"},
                  {"m_strIcon", "icon"},  {"m_crColor", "colour"},   {"m_strFontName", "font"},
                  {"m_strIconFont", "icon font"}, {"m_strBreakpoint", "breakpoint"}};
    for (const auto& n : kNames)
        if (strKey == n.pszKey)
            return QString::fromUtf8(n.pszName);
    return QString::fromStdString(strKey);
}
} // namespace

CCheckPanel::CCheckPanel(QString strHost, QStringList options, QWidget* pParent)
    : QListWidget(pParent), m_strHost(std::move(strHost)), m_options(std::move(options))
{
    setObjectName(QStringLiteral("findings"));
    QObject::connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* pItem) {
        if (!onActivated || !pItem || !pItem->data(kKeyRole).isValid())
            return;
        ItemPath path;
        for (const QVariant& n : pItem->data(kPathRole).toList())
            path << n.toInt();
        onActivated(path, pItem->data(kKeyRole).toString().toStdString());
    });
}

void CCheckPanel::Clear()
{
    clear();
    m_findings.clear();
}

void CCheckPanel::ParsePlace(const QString& strWhere, ItemPath& path, std::string& strKey)
{
    static const QRegularExpression s_index(QStringLiteral("m_(?:Sub)?Items\\[(\\d+)\\]"));
    path.clear();
    for (auto it = s_index.globalMatch(strWhere); it.hasNext();)
        path << it.next().captured(1).toInt();
    const int nDot = int(strWhere.lastIndexOf(QLatin1Char('.')));
    const QString strLast = strWhere.mid(nDot + 1);
    strKey = strLast.contains(QLatin1Char('[')) ? std::string() : strLast.toStdString();
}

QString CCheckPanel::PlaceInWords(const Json& widget, const ItemPath& path, const std::string& strKey)
{
    QString strWords;
    for (int nDepth = 1; nDepth <= path.size(); ++nDepth)
    {
        const ItemPath upTo = path.mid(0, nDepth);
        const Json* pItem = itemtree::ItemAt(widget, upTo);
        QString strPart = nDepth == 1 ? QStringLiteral("Item %1").arg(upTo.last() + 1) : QString::number(upTo.last() + 1);
        if (pItem && !itemtree::Label(*pItem).isEmpty())
            strPart += QStringLiteral(" \u201C%1\u201D").arg(itemtree::Label(*pItem));
        strWords += (strWords.isEmpty() ? QString() : QStringLiteral(" \u203A ")) + strPart;
    }
    if (path.isEmpty())
        strWords = QStringLiteral("Widget");
    if (!strKey.empty())
        strWords += QStringLiteral(": ") + FieldName(strKey);
    return strWords;
}

void CCheckPanel::AddFinding(const QString& strLine, const QString& strShownName, const Json& widget)
{
    m_findings.push_back(strLine);
    // "name: where: kind: what"
    const QString strRest = strLine.mid(strShownName.size() + 2);
    const QString strWhere = strRest.section(QStringLiteral(": "), 0, 0);
    QString strWhat = strRest.section(QStringLiteral(": "), 2);
    // The line names the field in the author's words too; the panel names it with the item's label.
    const QString strWords = QString::fromStdString(check::UserWords(strWhere.toStdString())) + QStringLiteral(": ");
    if (strWhat.startsWith(strWords))
        strWhat = strWhat.mid(strWords.size());
    ItemPath path;
    std::string strKey;
    ParsePlace(strWhere, path, strKey);
    auto* pItem = new QListWidgetItem(PlaceInWords(widget, path, strKey) + QStringLiteral(": ") + strWhat, this);
    pItem->setToolTip(strLine);
    QVariantList indexes;
    for (int n : path)
        indexes << n;
    pItem->setData(kPathRole, indexes);
    pItem->setData(kKeyRole, QString::fromStdString(strKey));
}

int CCheckPanel::Run(const QString& strWidgetFile, const QString& strShownName, const Json& widget,
                     const QString& strLinkFolder)
{
    Clear();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    QStringList args = QStringList{QStringLiteral("check"), strWidgetFile} + m_options;
    if (!strLinkFolder.isEmpty())
        args << QStringLiteral("--widget-folder") << strLinkFolder;
    process.start(m_strHost, args);
    if (!process.waitForFinished(5 * 60 * 1000))
    {
        process.kill();
        addItem(QStringLiteral("The check did not finish."));
        return 0;
    }
    const QString strOut = QString::fromUtf8(process.readAllStandardOutput());
    const QString strErr = QString::fromUtf8(process.readAllStandardError()).trimmed();
    for (QString strLine : strOut.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    {
        if (!strLine.startsWith(strWidgetFile + QLatin1Char(':')))
            continue;
        strLine.replace(0, strWidgetFile.size(), strShownName);
        AddFinding(strLine, strShownName, widget);
    }
    if (m_findings.isEmpty())
        addItem(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? QStringLiteral("No findings.")
                                        : (strErr.isEmpty() ? QStringLiteral("The check failed.") : strErr));
    return int(m_findings.size());
}
