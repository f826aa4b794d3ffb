#pragma once
// The tour of edit --grab: the sheet's pages and the dialogs behind its buttons are opened in turn,
// each written as a PNG and then cancelled, so that the look of every dialog can be reviewed.

#include <QDir>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

// Walks through the dialogs once they open. Nothing may be thrown out of Qt's event loop, so a
// failure is kept and reported after the sheet has closed.
class CGrabTour
{
public:
    explicit CGrabTour(const QString& strFolder) : m_dir(strFolder) {}

    // Waits for the properties sheet to open; the tour runs from the sheet's event loop.
    void Start();
    const std::string& Error() const { return m_strError; }
    const std::vector<std::string>& Written() const { return m_written; }

private:
    void OnSheet(QWidget* pSheet);
    void OnItemDialog(QWidget* pItem);
    void Grab(QWidget* pWindow, const char* pszName);
    static void Close(QWidget* pWindow);
    void Fail(const std::string& strError);
    // Runs step on the modal window that opens after pBefore.
    void WhenModalOpens(QWidget* pBefore, std::function<void(QWidget*)> step);

    QDir m_dir;
    std::string m_strError;
    std::vector<std::string> m_written;
};
