// The guard's trace of a failed slot: which function failed and why, on a debug category that is
// off unless asked for.

#include "host/SlotGuard.h"

#include <QLoggingCategory>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Qt's message handler is a plain function without state, so it reaches the running test's list
// through this pointer. While it is null, messages are dropped.
std::vector<std::string>* g_pMessages = nullptr;

void Collect(QtMsgType, const QMessageLogContext& context, const QString& strMessage)
{
    // The category is a C string that may be null, and it is compared by content, not by address.
    if (g_pMessages && context.category && std::string(context.category) == "tiervane.slots")
        g_pMessages->push_back(strMessage.toStdString());
}

class SlotGuardReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_pMessages = &m_messages;
        m_previous = qInstallMessageHandler(Collect);
    }
    void TearDown() override
    {
        // Handler and filter rules belong to the whole process, so both are put back before the
        // next test, and the handler goes before the list it writes to.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        g_pMessages = nullptr;
    }

    std::vector<std::string> m_messages;
    QtMessageHandler m_previous = nullptr;
};

int FailingTextSlot(int nCase)
{
    // The first argument is what a failed slot returns. The return type is spelled out because a
    // body that only throws would be deduced as void. RunSlot is called directly here, as the
    // trace must name this function.
    return RunSlot(-1, [nCase]() -> int {
        switch (nCase)
        {
        case 0: throw std::bad_alloc();
        case 1: throw CMemoryException();
        case 2: throw CArchiveException(CArchiveException::endOfFile);
        case 3: throw std::length_error("basic_string::_M_create");
        default: throw 42;
        }
    });
}

TEST_F(SlotGuardReport, NamesTheSlotAndWhyItFailedWhenTurnedOn)
{
    QLoggingCategory::setFilterRules(QStringLiteral("tiervane.slots.debug=true"));
    // Case 2 is checked separately below. Case 4 reaches the default branch and throws an int,
    // which has no text to report.
    const std::pair<int, const char*> cases[] = {
        {0, "failed: out of memory;"},
        {1, "failed: out of memory;"},
        {3, "failed: basic_string::_M_create;"},
        {4, "failed: an exception of unknown type;"},
    };
    for (const auto& [nCase, pszWhy] : cases)
    {
        m_messages.clear();
        EXPECT_EQ(FailingTextSlot(nCase), -1);
        // Stops the test unless there is exactly one message, since the next lines read element 0.
        ASSERT_EQ(m_messages.size(), 1u) << nCase;
        EXPECT_NE(m_messages[0].find("FailingTextSlot"), std::string::npos) << m_messages[0];
        EXPECT_NE(m_messages[0].find(pszWhy), std::string::npos) << m_messages[0];
    }

    // The archive's exception carries its own description.
    m_messages.clear();
    FailingTextSlot(2);
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages[0].find("unknown type"), std::string::npos) << m_messages[0];

    m_messages.clear();
    // A slot without a result has no fallback value to pass, yet its failure is traced once too.
    RunSlot([] { throw std::bad_alloc(); });
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_NE(m_messages[0].find("out of memory"), std::string::npos) << m_messages[0];
}

TEST_F(SlotGuardReport, SilentByDefaultAndWhenTheSlotSucceeds)
{
    EXPECT_EQ(FailingTextSlot(0), -1);
    EXPECT_TRUE(m_messages.empty());

    // With the category on, an empty list shows that success itself logs nothing.
    QLoggingCategory::setFilterRules(QStringLiteral("tiervane.slots.debug=true"));
    EXPECT_EQ(RunSlot(-1, [] { return 5; }), 5);
    EXPECT_TRUE(m_messages.empty());
}
} // namespace
