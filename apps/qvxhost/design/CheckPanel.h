#pragma once
// The findings of `qvxhost check` on the widget, one line each, the items named by their labels
// ("Item 2 “Work” › 1 “Blog”: link: the link is empty"); a double click selects the item.

#include "design/ItemTree.h"

#include <QListWidget>
#include <QStringList>
#include <functional>
#include <string>

class CCheckPanel : public QListWidget
{
public:
    CCheckPanel(QString strHost, QStringList options, QWidget* pParent = nullptr);

    // Checks the widget file and lists what it finds, naming the file as strShownName and the
    // items by their labels in widget; the count of findings. A copy's local links are checked
    // against strLinkFolder when given.
    int Run(const QString& strWidgetFile, const QString& strShownName, const Json& widget,
            const QString& strLinkFolder = QString());
    // Empties the list (another widget is open).
    void Clear();
    // The findings as the check printed them, the file named as shown.
    const QStringList& Findings() const { return m_findings; }

    // Where a finding points: "m_Items[1].m_SubItems[0].m_strURL" gives {1, 0} and "m_strURL";
    // a widget setting gives an empty path and its key.
    static void ParsePlace(const QString& strWhere, ItemPath& path, std::string& strKey);
    // The place in words, with the items' labels.
    static QString PlaceInWords(const Json& widget, const ItemPath& path, const std::string& strKey);

    // Called on a double click on a finding, with the item and the field it concerns.
    std::function<void(const ItemPath&, const std::string&)> onActivated;

private:
    void AddFinding(const QString& strLine, const QString& strShownName, const Json& widget);

    QString m_strHost;
    QStringList m_options;
    QStringList m_findings;
};
