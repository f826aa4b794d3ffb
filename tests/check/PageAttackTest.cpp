// qvxhost check on widgets that attack the page they are published on: each case of the shared
// table (tests/browser/fixtures/vectors.json, which the browser suite also publishes and loads)
// written out with its site structure, icon map and linked files, checked as a user checks it, and
// its findings compared with the table's. The table's cases are the classes of markup that slip
// past a scan of the text but not past a parser: comments, raw-text elements, elements split
// across fields, base, SVG animation, data: documents, refreshes, files named like the page's own,
// site and icon-map input, breakpoints.

#include "support/FolderFiles.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace
{
namespace stdfs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

const stdfs::path kTable = TIERVANE_SOURCE_DIR "/tests/browser/fixtures/vectors.json";

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    for (size_t n = 0; (n = s.find(from, n)) != std::string::npos; n += to.size())
        s.replace(n, from.size(), to);
    return s;
}

// The name jQuery is published under, from the pinned package.
std::string JQueryName()
{
    const QJsonObject package =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(TIERVANE_ASSETS_DIR "/jquery/package.json"))).object();
    return "jquery-" + package.value("version").toString().toStdString() + ".min.js";
}

std::string Json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

struct CRun
{
    int nExit;
    std::string out, err;
};

CRun Host(const QString& strCommand, const QStringList& args, const stdfs::path& dir)
{
    QProcess host;
    host.setWorkingDirectory(QString::fromStdString(dir.string()));
    host.start(QStringLiteral(TIERVANE_HOST_PATH), QStringList{strCommand} + args);
    EXPECT_TRUE(host.waitForFinished(60000));
    return {host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
            host.readAllStandardOutput().toStdString(), host.readAllStandardError().toStdString()};
}

// "FILE: WHERE: KIND: ..." lines as "WHERE: KIND", empty links aside: the attacks' items link nowhere,
// and empty links have a test of their own.
std::set<std::string> Findings(const std::string& out)
{
    std::set<std::string> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
    {
        const size_t nWhere = line.find(": ") + 2;
        const size_t nKind = line.find(": ", nWhere) + 2;
        const std::string strFinding = line.substr(nWhere, line.find(": ", nKind) - nWhere);
        if (!strFinding.ends_with(": link-empty"))
            found.insert(strFinding);
    }
    return found;
}

TEST(PageAttacks, EveryCaseOfTheTableGivesItsFindings)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QJsonArray cases =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(kTable))).object().value("cases").toArray();
    ASSERT_GE(cases.size(), 20);
    const std::string strJQuery = JQueryName();
    for (const QJsonValue& value : cases)
    {
        const QJsonObject c = value.toObject();
        const std::string strName = c.value("name").toString().toStdString();
        SCOPED_TRACE(strName);
        const stdfs::path dir = stdfs::path(tmp.path().toStdString()) / strName;
        WriteFile(dir / "widget.json", Replace(Json(c.value("widget").toObject()), "$JQUERY$", strJQuery));
        const QJsonObject files = c.value("files").toObject();
        for (auto it = files.begin(); it != files.end(); ++it)
            WriteFile(dir / Replace(it.key().toStdString(), "$JQUERY$", strJQuery), it.value().toString().toStdString());
        QStringList args{"widget.json"};
        if (c.contains("site"))
        {
            WriteFile(dir / "site.xml", c.value("site").toString().toStdString());
            args << "--site-structure" << "site.xml";
        }
        const QJsonObject fonts = c.value("iconFont").toObject();
        for (auto it = fonts.begin(); it != fonts.end(); ++it)
            WriteFile(dir / "fonts" / it.key().toStdString() / "map.json", Json(it.value().toObject()));
        if (!fonts.isEmpty())
            args << "--font-library" << QString::fromStdString((dir / "fonts").string());

        const CRun run = Host("check", args, dir);
        if (c.contains("error"))
        {
            // Refused where it is read: one line, no findings, and a failing exit.
            EXPECT_NE(run.nExit, 0);
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(run.err.rfind(c.value("error").toString().toStdString(), 0), 0u) << run.err;
            EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
            continue;
        }
        std::set<std::string> expected;
        for (const QJsonValue& f : c.value("findings").toArray())
            expected.insert(f.toString().toStdString());
        EXPECT_EQ(run.nExit, 1) << run.err;
        EXPECT_EQ(Findings(run.out), expected) << run.out;

        // Publish parses the page it assembles itself, and warns of the same findings before
        // anything else it says (a linked file it refuses comes after them).
        const CRun published =
            Host("publish", args + QStringList{"--out", "site", "--assets", TIERVANE_ASSETS_DIR}, dir);
        const std::string kWarning = "qvxhost: publish: warning: ";
        std::string warnings;
        std::istringstream err(published.err);
        bool bWarnings = true;
        for (std::string line; std::getline(err, line);)
            if (line.rfind(kWarning, 0) == 0)
            {
                EXPECT_TRUE(bWarnings) << published.err;
                warnings += line.substr(kWarning.size()) + "\n";
            }
            else
                bWarnings = false;
        EXPECT_EQ(Findings(warnings), expected) << published.err;
    }
}
} // namespace
