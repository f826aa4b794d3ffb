// The URL history in the host application's settings, and the profile entries beside it.

#include "QtTestApp.h"
#include "ui/HistoryComboBox.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace
{
// Runs the history box and the profile functions against a settings file in a temporary folder,
// then reads that file back to compare it with the list. SetUp points QSettings at the folder and
// sets the application names; this must come before a box loads, since the box finds its storage
// through them. A typical test stores values, calls LoadHistory, adds a text and checks the
// returned index, the entries and the stored values. Values are named URL_History0 upwards without
// gaps, and "|" ends each text.
class HistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApp();
        // A fatal failure in SetUp skips the test body, so no test goes on to write to the user's
        // own settings.
        ASSERT_TRUE(m_dir.isValid());
        // The path is state of the whole process and affects only QSettings objects made later.
        // Each SetUp sets it again, which also undoes the blocked path one test uses.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        QCoreApplication::setOrganizationName("Test Host Maker");
        QCoreApplication::setApplicationName("Designer");
    }

    static QSettings Stored()
    {
        // QSettings cannot be copied; returning it like this works because the object is built
        // directly in the caller.
        return QSettings("Test Host Maker", "Designer");
    }

    static void Store(const std::map<QString, QVariant>& values)
    {
        // The values are written out at the latest when s is destroyed, so they are in place once
        // Store returns.
        QSettings s = Stored();
        s.beginGroup("URL_History");
        for (const auto& [name, value] : values)
            s.setValue(name, value);
    }

    static std::map<QString, QString> StoredHistory()
    {
        QSettings s = Stored();
        s.beginGroup("URL_History");
        std::map<QString, QString> out;
        for (const QString& key : s.childKeys())
            out[key] = s.value(key).toString();
        return out;
    }

    static QStringList Entries(const CHistoryComboBox& box)
    {
        QStringList out;
        for (int i = 0; i < box.count(); ++i)
            out << box.itemText(i);
        return out;
    }

    static int Add(CHistoryComboBox& box, const QString& strText)
    {
        box.setEditText(strText);
        // The result is the index of the entry in the list, or -1 if the text was refused.
        return box.AddToHistory();
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(HistoryTest, FirstAddressOnAFreshSystemIsStoredWithItsSeparator)
{
    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(Add(box, "  http://example.org/  "), 0);
    // The spaces are trimmed before storing and the separator is added in the store only; the list
    // shows the text without it.
    EXPECT_EQ(StoredHistory(), (std::map<QString, QString>{{"URL_History0", "http://example.org/|"}}));
    EXPECT_EQ(Entries(box), QStringList{"http://example.org/"});
    EXPECT_EQ(box.currentText(), "  http://example.org/  "); // the edit field is the user's
}

TEST_F(HistoryTest, SeventeenthAddressDropsTheOldest)
{
    std::map<QString, QVariant> values;
    for (int i = 0; i < 16; ++i)
        values[QString("URL_History%1").arg(i)] = QString("http://site%1.org/|").arg(i);
    Store(values);
    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    ASSERT_EQ(box.count(), 16);
    // The list holds 16 entries. site0 is dropped, the others move down by one, and the new
    // address takes the last index, 15. All values are therefore rewritten, not just the new one.
    EXPECT_EQ(Add(box, "http://new.org/"), 15);
    const auto stored = StoredHistory();
    ASSERT_EQ(stored.size(), 16u);
    EXPECT_EQ(stored.at("URL_History0"), "http://site1.org/|");
    EXPECT_EQ(stored.at("URL_History14"), "http://site15.org/|");
    EXPECT_EQ(stored.at("URL_History15"), "http://new.org/|");
}

TEST_F(HistoryTest, KnownAddressKeepsItsPlaceWhateverItsCase)
{
    Store({{"URL_History0", "http://a.org/|"}, {"URL_History1", "http://b.org/|"}});
    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    // The known entry's index is returned and its first spelling stays, in the list and in the
    // store.
    EXPECT_EQ(Add(box, "HTTP://A.ORG/"), 0);
    EXPECT_EQ(Entries(box), QStringList({"http://a.org/", "http://b.org/"}));
    EXPECT_EQ(StoredHistory(),
              (std::map<QString, QString>{{"URL_History0", "http://a.org/|"}, {"URL_History1", "http://b.org/|"}}));
}

TEST_F(HistoryTest, ProjectPagesAndEmptyTextsAreNotRemembered)
{
    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    // Blanks count as empty after trimming. The two page paths contain "./", one at the start and
    // one in the middle.
    for (const char* psz : {"http://", "", "   ", "./index.html", "pages/./a.html"})
        EXPECT_EQ(Add(box, psz), -1) << psz;
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(StoredHistory().empty());
    // "http://" is only refused alone; "mailto:" and file links are remembered like addresses.
    EXPECT_EQ(Add(box, "mailto:me@example.org"), 0);
    EXPECT_EQ(Add(box, "file:///tmp/a.pdf"), 1);
}

TEST_F(HistoryTest, LoadingStopsAtTheFirstGapEmptyOrUnreadableValue)
{
    struct Case
    {
        const char* pszWhat;
        std::map<QString, QVariant> values;
        QStringList expected;
    };
    // The limit lies between these two: 259 characters load even without a separator, while 260
    // end the loading and hide the entries after them.
    const QString longest(259, QChar('x')), tooLong(260, QChar('y'));
    const Case cases[] = {
        {"gap", {{"URL_History0", "a|"}, {"URL_History2", "c|"}}, {"a"}},
        {"empty", {{"URL_History0", "a|"}, {"URL_History1", ""}, {"URL_History2", "c|"}}, {"a"}},
        {"fits", {{"URL_History0", longest}, {"URL_History1", "b|"}}, {longest, "b"}},
        {"too long", {{"URL_History0", "a|"}, {"URL_History1", tooLong}, {"URL_History2", "c|"}}, {"a"}},
        {"not text", {{"URL_History0", "a|"}, {"URL_History1", QStringList{"b", "c"}}}, {"a"}},
        {"fields", {{"URL_History0", "a|b|c"}}, {"a"}},
    };
    for (const Case& c : cases)
    {
        // The cases share one settings file. Without clearing it, URL_History2 from the "empty"
        // case would still be there in the "fits" case and load as a third entry.
        Stored().clear();
        Store(c.values);
        CHistoryComboBox box;
        box.setEditText("typed");
        box.LoadHistory(L"URL_History");
        EXPECT_EQ(Entries(box), c.expected) << c.pszWhat;
        EXPECT_EQ(box.currentText(), "typed") << c.pszWhat;
    }
}

TEST_F(HistoryTest, RewritingKeepsExtraTextsAndLeavesHigherValuesAlone)
{
    Store({{"URL_History0", "a|b|c"}, {"URL_History1", "d"}, {"URL_History5", "left|"}});
    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    // Loading stops at the missing URL_History2, so two entries are known and the new one gets
    // index 2. Rewriting keeps one extra text, turning "a|b|c" into "a|b", and adds the separator
    // "d" lacked. URL_History5 was not reached and stays as it was.
    EXPECT_EQ(Add(box, "e"), 2);
    EXPECT_EQ(StoredHistory(), (std::map<QString, QString>{{"URL_History0", "a|b"},
                                                           {"URL_History1", "d|"},
                                                           {"URL_History2", "e|"},
                                                           {"URL_History5", "left|"}}));
}

TEST_F(HistoryTest, WithoutAKeyTheListWorksAndNothingIsStored)
{
    // The settings folder cannot be made: its parent is a plain file.
    QFile blocker(m_dir.filePath("blocked"));
    // Opening for writing creates the empty file, and no folder can be made beneath a file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.filePath("blocked/config"));

    CHistoryComboBox box;
    box.LoadHistory(L"URL_History");
    // An empty name and a closed key mark a box without storage; it still adds entries to its list
    // in memory.
    EXPECT_TRUE(box.m_strHistoryName.IsEmpty());
    EXPECT_FALSE(box.m_Key.IsOpen());
    EXPECT_EQ(Add(box, "http://a.org/"), 0);
    EXPECT_EQ(box.count(), 1);
    EXPECT_FALSE(QFile::exists(m_dir.filePath("blocked/config/Test Host Maker/Designer.conf")));
}

TEST_F(HistoryTest, RegistryKeyReportsSizesAsTheRegistryDoes)
{
    CRegistryKey key;
    // A path that does not begin with Software is refused. The key stays closed, and closing it in
    // that state still succeeds.
    EXPECT_EQ(key.CreateKey(L"Designer\\URL_History"), ERROR_BAD_PATHNAME);
    EXPECT_EQ(key.CloseKey(), ERROR_SUCCESS);
    ASSERT_EQ(key.CreateKey(L"Software\\Test Host Maker\\Designer\\URL_History"), ERROR_SUCCESS);
    // The value comes first and its name second, while QueryValue takes the buffer before the
    // name.
    EXPECT_EQ(key.SetStringValue(L"ab\U0001F600", L"v"), ERROR_SUCCESS);
    wchar_t buffer[8];
    // Sizes are bytes of UTF-16 text including the NUL, whatever the width of wchar_t. The text
    // needs 2 + 2 + 4 + 2 = 10 bytes, so 8 is too small, and the call puts the needed size into
    // nBytes.
    DWORD nBytes = 8; // room for three UTF-16 units and no more
    EXPECT_EQ(key.QueryValue(buffer, L"v", &nBytes), ERROR_MORE_DATA);
    EXPECT_EQ(nBytes, 10u); // a, b, a surrogate pair and the NUL
    nBytes = 10;
    EXPECT_EQ(key.QueryValue(buffer, L"v", &nBytes), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(buffer), L"ab\U0001F600");
    EXPECT_EQ(key.QueryValue(buffer, L"missing", &nBytes), ERROR_FILE_NOT_FOUND);
}

TEST_F(HistoryTest, ProfileEntriesLiveBesideTheHistory)
{
    // The default is returned while the entry is missing.
    EXPECT_EQ(GetProfileString(L"Settings", L"LastExpanded", L"none"), L"none");
    EXPECT_TRUE(WriteProfileString(L"Settings", L"LastExpanded", L"Products"));
    EXPECT_EQ(GetProfileString(L"Settings", L"LastExpanded"), L"Products");
    // The section becomes a group directly in the application's settings, next to URL_History, as
    // a separately opened QSettings confirms.
    EXPECT_EQ(Stored().value("Settings/LastExpanded").toString(), "Products");
}
