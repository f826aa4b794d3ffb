#pragma once
// Pictures of the designer window without a person at it: the window with the menu open on the
// page at 1280 px (design.png) and at 375 px (design-375.png).

#include <QString>
#include <QTimer>
#include <string>
#include <vector>

class CDesignWindow;

class CDesignGrab
{
public:
    CDesignGrab(CDesignWindow& window, QString strFolder);

    // Runs the tour in the window's event loop; Finished() tells when it is over.
    void Start();
    bool Finished() const { return m_bFinished; }
    const std::string& Error() const { return m_strError; }
    const std::vector<std::string>& Written() const { return m_written; }

private:
    void Poll();
    bool PageIsReady() const;
    void Photograph(const char* pszName);

    CDesignWindow& m_window;
    QString m_strFolder;
    QTimer m_timer;
    int m_nStep = 0;
    int m_nPolls = 0;
    int m_nReadyPolls = 0;
    bool m_bFinished = false;
    std::string m_strError;
    std::vector<std::string> m_written;
};
