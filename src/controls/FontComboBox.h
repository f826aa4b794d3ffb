#pragma once
// The font list of the Style page: the installed scalable font families, without symbol fonts,
// fonts for vertical writing ("@...") and the icon fonts the module loaded itself. Each entry
// carries its font as item data.

#include <QComboBox>

class CFontComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CFontComboBox(QWidget* pParent = nullptr);

    // Lists the families (again); a sorted list keeps its order.
    void Fill();
    static bool IsListed(const QString& strFamily);
};
