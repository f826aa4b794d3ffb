/*
 * Checks a clicked item's path from the designer's script and passes on one or two non-negative
 * indexes, or nothing.
 */
#include "design/webengine/PageBridge.h"

void CPageBridge::itemClicked(const QVariantList& path)
{
    QList<int> indexes;
    for (const QVariant& index : path)
    {
        bool bOK = false;
        const int n = index.toInt(&bOK);
        if (!bOK || n < 0)
            return;
        indexes.append(n);
    }
    if (!indexes.isEmpty() && indexes.size() <= 2 && onItemClicked)
        onItemClicked(indexes);
}
