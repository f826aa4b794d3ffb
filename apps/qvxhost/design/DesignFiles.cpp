// The designer's files: opening (from the command line too), saving, import and export, publishing.
#include "design/DesignWindow.h"

#include "design/CheckPanel.h"
#include "design/FileNames.h"
#include "design/Outline.h"
#include "design/PageRepublisher.h"
#include "design/PublishJob.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

// A chooser set in the setup replaces the file dialogs. An empty result means the user cancelled,
// and the callers stop on it. pChosenFilter may be null; the open and save dialogs put the picked
// filter there, which WithWidgetExtension later uses to choose the ending.
QString CDesignWindow::AskPath(CDesignSetup::EAsk ask, const QString& strTitle, QString* pChosenFilter)
{
    if (m_setup.choosePath)
        return m_setup.choosePath(ask, strTitle, pChosenFilter);
    const QString strFilter = QString::fromUtf8(filenames::kWidgetFilter);
    switch (ask)
    {
    case CDesignSetup::EAsk::Open: return QFileDialog::getOpenFileName(this, strTitle, QString(), strFilter, pChosenFilter);
    case CDesignSetup::EAsk::Save:
        return QFileDialog::getSaveFileName(this, strTitle, QString::fromStdString(m_doc.Path()), strFilter, pChosenFilter);
    case CDesignSetup::EAsk::Folder: return QFileDialog::getExistingDirectory(this, strTitle);
    }
    return {};
}

// Only a HostError becomes a message here; other exceptions pass through. A quiet failure goes to
// the status text alone, where OpenCommandLineFile picks it up for stderr.
bool CDesignWindow::OpenFile(const QString& strPath, bool bQuiet)
{
    try
    {
        m_doc.Open(strPath.toStdString());
    }
    catch (const HostError& e)
    {
        const QString strProblem = QStringLiteral("Cannot open %1: %2")
                                       .arg(QFileInfo(strPath).fileName(), filenames::PlainProblem(QString::fromStdString(e.what())));
        if (bQuiet)
            Say(strProblem);
        else
            ShowError(strProblem);
        return false;
    }
    // The findings belong to the widget that was open before; their item paths would point at the
    // wrong items in this one.
    m_pChecks->Clear();
    m_recent.Add(strPath);
    FillRecentMenu();
    Say(QStringLiteral("Opened %1").arg(strPath));
    return true;
}

bool CDesignWindow::OpenCommandLineFile(const QString& strPath)
{
    if (!QFileInfo::exists(strPath))
    {
        // The document gets its path before the file exists, so Save writes straight there instead
        // of asking for a name. It is made absolute so that a later change of the working
        // directory cannot move it.
        m_doc.New(QFileInfo(strPath).absoluteFilePath().toStdString());
        Say(QStringLiteral("%1 is new: Save writes it").arg(QFileInfo(strPath).fileName()));
        return true;
    }
    if (OpenFile(strPath, true))
        return true;
    std::fprintf(stderr, "qvxhost: design: %s\n", qPrintable(StatusText()));
    return false;
}

void CDesignWindow::NewWidget()
{
    if (!MaybeSave())
        return;
    m_doc.New();
    m_pChecks->Clear();
}

void CDesignWindow::OpenDialog()
{
    if (!MaybeSave())
        return;
    const QString strPath = AskPath(CDesignSetup::EAsk::Open, QStringLiteral("Open Widget"));
    if (!strPath.isEmpty())
        OpenFile(strPath);
}

bool CDesignWindow::Save()
{
    // An untitled widget has no path to write to, so its first save asks for one. The result
    // matters to MaybeSave: false, after a cancel or a failed write, keeps the edits open.
    if (m_doc.Path().empty())
        return SaveAs();
    try
    {
        m_doc.Save();
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    m_recent.Add(QString::fromStdString(m_doc.Path()));
    FillRecentMenu();
    UpdateTitle();
    Say(QStringLiteral("Saved %1").arg(QString::fromStdString(m_doc.Path())));
    return true;
}

bool CDesignWindow::SaveAs()
{
    QString strFilter;
    const QString strChosen = AskPath(CDesignSetup::EAsk::Save, QStringLiteral("Save Widget"), &strFilter);
    if (strChosen.isEmpty())
        return false;
    // From here on the completed path counts, not the chosen one, so the recent list and the
    // message name the file really written.
    const QString strPath = filenames::WithWidgetExtension(strChosen, strFilter);
    try
    {
        m_doc.SaveAs(strPath.toStdString());
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
        return false;
    }
    m_recent.Add(strPath);
    FillRecentMenu();
    // The undo stack signals cleanChanged only when its clean state flips. Saving an unmodified
    // widget under a new name does not flip it, so the title is set here.
    UpdateTitle();
    Say(QStringLiteral("Saved %1").arg(strPath));
    return true;
}

void CDesignWindow::ImportDialog()
{
    const QString strPath = AskPath(CDesignSetup::EAsk::Open, QStringLiteral("Import Widget"));
    if (strPath.isEmpty())
        return;
    try
    {
        m_doc.Import(strPath.toStdString());
        Say(QStringLiteral("Imported %1").arg(strPath));
    }
    catch (const HostError& e)
    {
        ShowError(QStringLiteral("Cannot import %1: %2")
                      .arg(QFileInfo(strPath).fileName(), filenames::PlainProblem(QString::fromStdString(e.what()))));
    }
}

void CDesignWindow::ExportDialog()
{
    QString strFilter;
    const QString strChosen = AskPath(CDesignSetup::EAsk::Save, QStringLiteral("Export Widget"), &strFilter);
    if (strChosen.isEmpty())
        return;
    const QString strPath = filenames::WithWidgetExtension(strChosen, strFilter);
    try
    {
        m_doc.ExportTo(strPath.toStdString());
        Say(QStringLiteral("Exported %1").arg(strPath));
    }
    catch (const HostError& e)
    {
        ShowError(QString::fromStdString(e.what()));
    }
}

// Publishing runs in its own process; the window stays usable, with a progress dialog after a moment.
void CDesignWindow::PublishDialog()
{
    const QString strFolder = AskPath(CDesignSetup::EAsk::Folder, QStringLiteral("Publish Into"));
    if (strFolder.isEmpty())
        return;
    m_pPublish->onDone = [this, strFolder](bool bOK, const QString& strMessages) {
        if (!bOK)
        {
            ShowError(QStringLiteral("Publishing into %1 failed: %2").arg(strFolder, strMessages));
            return;
        }
        Say(QStringLiteral("Published into %1").arg(strFolder));
        if (!strMessages.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Published with Warnings"), strMessages);
    };
    // The record comes from the document in memory, so unsaved edits are published too. False
    // means an earlier publish is still running.
    if (!m_pPublish->Start(m_doc.CurrentRecord(), m_doc.Width(), m_doc.Height(), strFolder, this))
        Say(QStringLiteral("A publish is still running"));
    else
        Say(QStringLiteral("Publishing into %1…").arg(strFolder));
}

void CDesignWindow::PreviewInBrowser()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(m_pRepublisher->PageFile()));
}

void CDesignWindow::OpenGuide()
{
    if (m_setup.strGuide.isEmpty() || !QFileInfo::exists(m_setup.strGuide))
        ShowError(QStringLiteral("The user guide is not installed (looked for %1).").arg(m_setup.strGuide));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(m_setup.strGuide));
}

// Tells the caller whether it may replace or close the current widget. True when nothing is
// modified, after Discard, and after a save that worked; Cancel, closing the box and a failed or
// abandoned save give false.
bool CDesignWindow::MaybeSave()
{
    if (!m_doc.IsModified())
        return true;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tiervane Designer"),
                    QStringLiteral("The widget has changes that are not saved."),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName(QStringLiteral("unsavedChanges"));
    box.setInformativeText(QStringLiteral("Save them first?"));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec())
    {
    case QMessageBox::Save: return Save();
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void CDesignWindow::FillRecentMenu()
{
    m_recent.Fill(m_pRecent, [this](const QString& strFile) {
        if (MaybeSave())
            OpenFile(strFile);
    });
}

SCheckRequest CDesignWindow::CheckRequest()
{
    // Local links are checked against the widget file's own folder, so a saved widget is checked
    // where it lies; unsaved edits are checked in a private copy, written by the check's worker.
    SCheckRequest request;
    // A path alone does not prove there is a file: a widget begun from a new command-line name has
    // one before its first save.
    if (!m_doc.Path().empty() && !m_doc.IsModified() && QFileInfo::exists(QString::fromStdString(m_doc.Path())))
    {
        request.strWidgetFile = QString::fromStdString(m_doc.Path());
        return request;
    }
    // One temporary folder serves the whole process. The counter gives each copy its own name,
    // widget-1.qvx, then widget-2.qvx, so a new request does not overwrite a copy that an earlier
    // check may still be reading.
    static QTemporaryDir s_dir;
    static int s_nCopies = 0;
    request.strWidgetFile = QDir(s_dir.path()).filePath(QStringLiteral("widget-%1.qvx").arg(++s_nCopies));
    const auto& record = m_doc.CurrentRecord();
    request.strContents.assign(record.begin(), record.end());
    // The copy lies in the temporary folder, so the widget's own folder goes along for its
    // relative links. An untitled widget has none, and the field stays unset.
    if (!m_doc.Path().empty())
        request.strLinkFolder = QFileInfo(QString::fromStdString(m_doc.Path())).absolutePath();
    return request;
}
