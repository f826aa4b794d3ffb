#pragma once
// The designer's end of the web channel. It is published to the designer's own script world in the
// page, which the page's scripts cannot see, so only the designer's script can call it.

#include <QList>
#include <QObject>
#include <QVariantList>
#include <functional>

class CPageBridge : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    std::function<void(const QList<int>& path)> onItemClicked;

public slots:
    // path: the item's indexes from the top level, as numbers.
    void itemClicked(const QVariantList& path);
};
