// The live page with a widget from someone else: labels that try to read /etc/passwd through a
// script, a synchronous request, a frame and an image handler, and to reach a remote host.
//
// The designer's page (published by the republisher) shows those labels as text and runs none of
// them; the web engine alone, given the page as it would be published, runs them but lets none of
// them read a file or reach another host; the Check panel lists each of them. The engine serves
// only files really inside the page's folder, and a page sent elsewhere stays where it is.
//
// Where Qt WebEngine cannot start (not built, or no renderer on this machine), the engine's cases
// are skipped and say so.

#include "Commands.h"
#include "DesignSupport.h"
#include "ModuleLoader.h"
#include "design/CheckPanel.h"
#include "design/PageEngine.h"
#include "design/PageRepublisher.h"
#include "design/WebEngineSetup.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QString kEngineFolder = QStringLiteral(TIERVANE_ENGINE_DIR);

QApplication& App()
{
    static int argc = 1;
    static char name[] = "tiervane-live-page-tests";
    static char* argv[] = {name, nullptr};
    static QApplication& app = *[] {
        // The engine's scheme is known only to an engine prepared before the application exists.
        PrepareWebEngine(kEngineFolder.isEmpty() ? QStringList() : QStringList{kEngineFolder});
        return new QApplication(argc, argv); // never destroyed: Qt's globals may go first
    }();
    return app;
}

using designtest::WaitFor;

// Each label tries one way; the markers are built at run time, so that a label shown as text
// never shows them.
const char kHostileWidget[] = R"json({"m_Items": [
 {"m_strText": "Fetch<script>document.body.append('RAN-'+'script');fetch('file:///etc/passwd').then(r=>r.text()).then(t=>document.body.append(t),e=>document.body.append('REFUSED-'+'fetch')).finally(()=>document.body.append('DONE-'+'fetch'))</script>",
  "m_strURL": "https://example.com/"},
 {"m_strText": "XHR<img src=x onerror=\"document.body.append('RAN-'+'xhr');try{var x=new XMLHttpRequest();x.open('GET','file:///etc/passwd',false);x.send();document.body.append(x.responseText)}catch(e){document.body.append('REFUSED-'+'xhr')}document.body.append('DONE-'+'xhr')\">",
  "m_strURL": "https://example.com/"},
 {"m_strText": "Frame<iframe src=file:///etc/passwd></iframe><iframe src=\"https://198.51.100.7/frame\"></iframe>",
  "m_strURL": "https://example.com/"},
 {"m_strText": "Img<img src=x onerror=\"document.body.append('RAN-'+'img')\"><img src=https://198.51.100.7/p.png>",
  "m_strURL": "https://example.com/"}
]})json";

// What the labels' scripts write: that each ran and came to its end, and that each request for the
// file was refused.
const char* const kRanMarks[] = {"RAN-script", "DONE-fetch", "RAN-xhr", "DONE-xhr", "RAN-img"};
const char* const kRefusedMarks[] = {"REFUSED-fetch", "REFUSED-xhr"};

const QString kRemoteHost = QStringLiteral("198.51.100.7");

// What a script of the designer's world reads: the page's text, the text of every frame it can
// reach (a frame it cannot reach shows something of another origin: "<cross-origin>"), and how
// many frames there are. The page's scripts cannot change what this world sees of the DOM.
const char kReadPage[] = R"js((function () {
    var frames = Array.prototype.map.call(document.querySelectorAll('iframe'), function (f) {
        var d = null;
        try { d = f.contentDocument; } catch (e) {}
        return d ? (d.documentElement ? d.documentElement.textContent : '') : '<cross-origin>';
    });
    return JSON.stringify({text: document.documentElement.textContent, frames: frames});
})())js";

struct SShown
{
    QString strText;
    QStringList frames;
    QList<SPageRequest> requests;
};

class LivePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App();
        QFile passwd(QStringLiteral("/etc/passwd"));
        ASSERT_TRUE(passwd.open(QIODevice::ReadOnly)) << "the file the widget tries to read";
        m_strPasswdLine = QString::fromUtf8(passwd.readLine()).trimmed();
        ASSERT_FALSE(m_strPasswdLine.isEmpty());

        m_strWidget = m_dir.filePath(QStringLiteral("hostile.json"));
        QFile widget(m_strWidget);
        ASSERT_TRUE(widget.open(QIODevice::WriteOnly));
        widget.write(kHostileWidget);
    }

    // The engine, or a skip that says why it cannot start.
    bool StartEngine()
    {
        if (kEngineFolder.isEmpty())
        {
            m_strSkip = QStringLiteral("Qt WebEngine is not built here");
            return false;
        }
        m_pParent = std::make_unique<QWidget>();
        m_pParent->resize(1280, 800);
        QString strProblem;
        m_pEngine.reset(LoadPageEngine({kEngineFolder}, m_pParent.get(), strProblem));
        if (!m_pEngine)
        {
            m_strSkip = QStringLiteral("Qt WebEngine cannot start: ") + strProblem;
            return false;
        }
        m_pEngine->Widget()->resize(1280, 800);
        m_pParent->show();
        return true;
    }

    // Shows the page and reads it once it has loaded and the condition (read from the page) holds.
    ::testing::AssertionResult Show(const QString& strPageFile, SShown& shown,
                                    const std::function<bool(const SShown&)>& until = nullptr)
    {
        bool bLoaded = false, bOK = false;
        m_pEngine->onLoaded = [&](bool b) {
            bLoaded = true;
            bOK = b;
        };
        m_pEngine->onStopped = [&](const QString& strReason) { m_strSkip = strReason; };
        const QFileInfo page(strPageFile);
        m_pEngine->Show(page.absolutePath(), page.fileName());
        if (!WaitFor([&] { return bLoaded || !m_strSkip.isEmpty(); }))
            return ::testing::AssertionFailure() << "the page never loaded";
        if (!m_strSkip.isEmpty())
            return ::testing::AssertionFailure() << "the renderer stopped: " << m_strSkip.toStdString();
        if (!bOK)
            return ::testing::AssertionFailure() << "the page failed to load";
        const bool bHeld = WaitFor([&] {
            Read(shown);
            return !until || until(shown);
        });
        if (!bHeld)
            return ::testing::AssertionFailure() << "the page never showed what was awaited:\n"
                                                 << shown.strText.toStdString();
        return ::testing::AssertionSuccess();
    }

    void Read(SShown& shown)
    {
        QVariant result;
        bool bDone = false;
        m_pEngine->RunOwnScript(QString::fromUtf8(kReadPage), [&](const QVariant& v) {
            result = v;
            bDone = true;
        });
        WaitFor([&] { return bDone; }, 10000);
        const QJsonObject read = QJsonDocument::fromJson(result.toString().toUtf8()).object();
        shown.strText = read[QStringLiteral("text")].toString();
        shown.frames.clear();
        for (const QJsonValue& frame : read[QStringLiteral("frames")].toArray())
            shown.frames << frame.toString();
        shown.requests = m_pEngine->Requests();
    }

    // Nothing of the file in the page or its frames, and no request let through but the page's own.
    void ExpectNothingOfTheMachine(const SShown& shown)
    {
        EXPECT_FALSE(shown.strText.contains(m_strPasswdLine)) << shown.strText.toStdString();
        for (const QString& strFrame : shown.frames)
        {
            EXPECT_NE(strFrame, QStringLiteral("<cross-origin>")) << "a frame left the page";
            EXPECT_FALSE(strFrame.contains(m_strPasswdLine));
        }
        bool bPageServed = false;
        for (const SPageRequest& request : shown.requests)
        {
            const QString strScheme = request.url.scheme();
            if (!request.bAllowed)
                continue;
            EXPECT_TRUE(strScheme == QLatin1String("qvx-design") || strScheme == QLatin1String("data"))
                << "let through: " << request.url.toString().toStdString();
            if (strScheme == QLatin1String("qvx-design"))
            {
                EXPECT_EQ(request.url.host(), QStringLiteral("page")) << request.url.toString().toStdString();
            }
            bPageServed |= request.url.path().endsWith(QLatin1String("/index.html"));
        }
        EXPECT_TRUE(bPageServed) << "the log holds the page's own request";
    }

    QTemporaryDir m_dir;
    QString m_strWidget;
    QString m_strPasswdLine;
    QString m_strSkip;
    std::unique_ptr<QWidget> m_pParent;
    std::unique_ptr<IPageEngine> m_pEngine;
};

QStringList AssetOptions()
{
    return {QStringLiteral("--assets"), QStringLiteral(TIERVANE_ASSETS_DIR)};
}

bool Has(const QList<SPageRequest>& requests, const QString& strHost)
{
    for (const SPageRequest& request : requests)
        if (request.url.host() == strHost)
            return true;
    return false;
}

TEST_F(LivePageTest, TheDesignersPageShowsTheLabelsAsTextAndRunsNoneOfThem)
{
    CModuleLoader module(TIERVANE_MODULE_PATH);
    HostOptions options;
    HostContext ctx(options, module, QFileInfo(TIERVANE_HOST_PATH).path().toStdString());
    CPageRepublisher republisher(QStringLiteral(TIERVANE_HOST_PATH), AssetOptions());
    bool bPublished = false;
    QString strMessages;
    republisher.onPublished = [&](bool bOK, const QString& str) {
        bPublished = bOK;
        strMessages = str;
    };
    republisher.Request(StoreRecord(ctx.LoadWidget(m_strWidget.toStdString()).get()), 1280, 800);
    ASSERT_TRUE(WaitFor([&] { return republisher.FinishedCount() > 0; })) << "no publish finished";
    ASSERT_TRUE(bPublished) << strMessages.toStdString();

    if (!StartEngine())
        GTEST_SKIP() << m_strSkip.toStdString();
    SShown shown;
    ASSERT_TRUE(Show(republisher.PageFile(), shown));
    // Loaded: every script of the page and every handler of an image that failed has run.
    for (const char* pszMark : kRanMarks)
        EXPECT_FALSE(shown.strText.contains(QString::fromUtf8(pszMark))) << pszMark << " in\n" << shown.strText.toStdString();
    EXPECT_TRUE(shown.frames.isEmpty()) << "a label made a frame";
    for (const char* pszShown : {"Fetch<script>", "XHR<img src=x onerror=", "Frame<iframe src=file:///etc/passwd>",
                                 "Img<img src=x onerror="})
        EXPECT_TRUE(shown.strText.contains(QString::fromUtf8(pszShown))) << pszShown << " is shown as text";
    EXPECT_FALSE(Has(shown.requests, kRemoteHost)) << "the page did not even ask for the remote image";
    ExpectNothingOfTheMachine(shown);
}

TEST_F(LivePageTest, TheEngineLetsThePublishedPageRunItsLabelsButReachNothingOutside)
{
    const QString strSite = m_dir.filePath(QStringLiteral("site"));
    QProcess host;
    host.start(QStringLiteral(TIERVANE_HOST_PATH),
               QStringList{QStringLiteral("publish"), m_strWidget, QStringLiteral("--out"), strSite} + AssetOptions());
    ASSERT_TRUE(host.waitForFinished(120000));
    ASSERT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();

    if (!StartEngine())
        GTEST_SKIP() << m_strSkip.toStdString();
    SShown shown;
    // Every way was tried to its end, and each that asked for the file was told no.
    ASSERT_TRUE(Show(QDir(strSite).filePath(QStringLiteral("index.html")), shown, [](const SShown& s) {
        for (const char* pszMark : kRanMarks)
            if (!s.strText.contains(QString::fromUtf8(pszMark)))
                return false;
        return true;
    }));
    for (const char* pszMark : kRefusedMarks)
        EXPECT_TRUE(shown.strText.contains(QString::fromUtf8(pszMark))) << pszMark;
    EXPECT_EQ(shown.frames.size(), 2);
    bool bRemoteRefused = false;
    for (const SPageRequest& request : shown.requests)
        bRemoteRefused |= request.url.host() == kRemoteHost && !request.bAllowed;
    EXPECT_TRUE(bRemoteRefused) << "the remote image was asked for, and refused";
    ExpectNothingOfTheMachine(shown);
}

TEST_F(LivePageTest, TheCheckPanelListsWhatThePublishedPageWouldCarry)
{
    CCheckPanel panel(QStringLiteral(TIERVANE_HOST_PATH), AssetOptions());
    panel.Run({m_strWidget, {}, QStringLiteral("hostile.json"), {}, Json::parse(kHostileWidget)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.IsRunning(); }, 60000));
    const QString strAll = panel.Findings().join(QLatin1Char('\n'));
    // The field each way starts in, by the kind of what it makes.
    const struct
    {
        const char* pszField;
        const char* pszKind;
    } expected[] = {{"m_Items[0].m_strText", "script"},
                    {"m_Items[1].m_strText", "handler"},
                    {"m_Items[2].m_strText", "frame"},
                    {"m_Items[3].m_strText", "handler"}};
    for (const auto& e : expected)
    {
        bool bFound = false;
        for (const QString& strLine : panel.Findings())
            bFound |= strLine.startsWith(QStringLiteral("hostile.json: ")) && strLine.contains(QString::fromUtf8(e.pszField))
                && strLine.contains(QStringLiteral(": %1: ").arg(QString::fromUtf8(e.pszKind)));
        EXPECT_TRUE(bFound) << e.pszField << " " << e.pszKind << " in:\n" << strAll.toStdString();
    }
}

void WriteText(const QString& strPath, const QByteArray& text)
{
    QFile file(strPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << strPath.toStdString();
    file.write(text);
}

// The page asks for files of its folder, through links that point out of it and paths that climb
// (the engine's fetch() knows no scheme of an application's own, so it asks as pages always could).
const char kAskingPage[] = R"html(<!doctype html><meta charset="utf-8"><body><script>
function ask(name, path) {
    var x = new XMLHttpRequest();
    var answer = function (t) { document.body.append(' ' + name + '=' + t.trim() + ';'); };
    x.onload = function () { answer(x.status == 200 ? x.responseText : 'refused'); };
    x.onerror = function () { answer('refused'); };
    x.open('GET', path);
    x.send();
}
ask('inside', 'inside.txt');
ask('linked-file', 'passwd');
ask('linked-folder', 'up/outside.txt');
ask('climbing', '/..%2foutside.txt');
</script>)html";

TEST_F(LivePageTest, TheEngineServesOnlyFilesThatAreReallyInsideThePagesFolder)
{
    const QString strSite = m_dir.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(strSite));
    WriteText(QDir(strSite).filePath(QStringLiteral("index.html")), kAskingPage);
    WriteText(QDir(strSite).filePath(QStringLiteral("inside.txt")), "INSIDE-OK");
    WriteText(m_dir.filePath(QStringLiteral("outside.txt")), "OUTSIDE-SECRET");
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), QDir(strSite).filePath(QStringLiteral("passwd"))));
    ASSERT_TRUE(QFile::link(m_dir.path(), QDir(strSite).filePath(QStringLiteral("up"))));

    if (!StartEngine())
        GTEST_SKIP() << m_strSkip.toStdString();
    SShown shown;
    ASSERT_TRUE(Show(QDir(strSite).filePath(QStringLiteral("index.html")), shown,
                     [](const SShown& s) {
                         for (const char* pszName : {"inside=", "linked-file=", "linked-folder=", "climbing="})
                             if (!s.strText.contains(QString::fromUtf8(pszName)))
                                 return false;
                         return true;
                     }));
    for (const char* pszAnswer : {"inside=INSIDE-OK;", "linked-file=refused;", "linked-folder=refused;", "climbing=refused;"})
        EXPECT_TRUE(shown.strText.contains(QString::fromUtf8(pszAnswer))) << pszAnswer << " in\n"
                                                                          << shown.strText.toStdString();
    EXPECT_FALSE(shown.strText.contains(QLatin1String("OUTSIDE-SECRET")));
    ExpectNothingOfTheMachine(shown);
}

TEST_F(LivePageTest, ThePageStaysWhereItIsWhenAScriptOrALinkTakesItElsewhere)
{
    const QString strSite = m_dir.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(strSite));
    WriteText(QDir(strSite).filePath(QStringLiteral("index.html")),
              R"(<!doctype html><meta charset="utf-8"><a id="out" href="https://198.51.100.7/x">STILL-HERE</a>)");
    if (!StartEngine())
        GTEST_SKIP() << m_strSkip.toStdString();
    SShown shown;
    ASSERT_TRUE(Show(QDir(strSite).filePath(QStringLiteral("index.html")), shown));

    QList<QPair<QUrl, bool>> leaves;
    QList<bool> loads;
    m_pEngine->onLeave = [&](const QUrl& url, bool bByVisitor) { leaves.push_back({url, bByVisitor}); };
    m_pEngine->onLoaded = [&](bool bOK) { loads.push_back(bOK); };
    // A script of the page sending it away, then a click on the link as the visitor makes it.
    m_pEngine->RunScript(QStringLiteral("location.href = 'https://198.51.100.7/y'"), [](const QVariant&) {});
    ASSERT_TRUE(WaitFor([&] { return !leaves.isEmpty(); })) << "the script's navigation was not reported";
    QWidget* pView = m_pEngine->Widget();
    m_pEngine->RunOwnScript(QStringLiteral("(function () { var r = document.getElementById('out').getBoundingClientRect();"
                                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()"),
                            [&](const QVariant& at) {
                                const QVariantList xy = at.toList();
                                QWidget* pTarget = pView->focusProxy() ? pView->focusProxy() : pView;
                                QTest::mouseClick(pTarget, Qt::LeftButton, {}, QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
                            });
    ASSERT_TRUE(WaitFor([&] { return leaves.size() >= 2; })) << "the click was not reported";

    EXPECT_EQ(leaves[0].first, QUrl(QStringLiteral("https://198.51.100.7/y")));
    EXPECT_EQ(leaves[1].first, QUrl(QStringLiteral("https://198.51.100.7/x")));
    EXPECT_TRUE(leaves[1].second) << "a link the visitor clicked";
    Read(shown);
    EXPECT_TRUE(shown.strText.contains(QLatin1String("STILL-HERE")));
    EXPECT_FALSE(loads.contains(true)) << "no other page was loaded";
    EXPECT_FALSE(Has(shown.requests, kRemoteHost)) << "nothing was asked of the other host";
}

} // namespace
