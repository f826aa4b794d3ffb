/*
 * Checks how JSON text becomes an element tree: the tokenizer turns the text into a flat list of
 * tokens linked by parent index, and the builder walks that list to create the elements. A table
 * pins result codes and trees for chosen texts, and random texts are compared with a plain
 * recursive tokenizer and builder kept here as the reference. Further tests cover extreme nesting
 * and loading from a file. Result 0 is success, -2 a refused text or unreadable file, and -3 a
 * text that ends with a bracket still open. Trees are compared as the text DumpElement makes of
 * them.
 */
#include "TreeDump.h"
#include "xml/JsonTokenizer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace
{
// One text with the result code and dumped tree it must give. A bare "JSON" is a successful parse
// with no content, whereas the empty string is the cleared document after an error.
struct JsonCase
{
    const wchar_t* pszText;
    int nResult;
    const char* pszTree; // after the call; errors leave the cleared document
};

// The grammar is looser than standard JSON. A single slash starts a comment up to the line end,
// bare words are values, and an unclosed string at top level is dropped without error. Inside an
// object the same string gives -3, because the object stays open.
const JsonCase kJsonCases[] = {
    {L"", 0, "JSON"},
    {L"{", -3, ""},
    {L"}", -2, ""},
    {L"[}", -2, ""},
    {L"{]", -2, ""},
    {L"[{]", -2, ""},
    {L"{\"a\":[1,2}", -2, ""},
    {L"[1]]", -2, ""},
    {L"{\"a\":1\u0001}", -2, ""},
    {L"{\"a\":caf\u00e9}", -2, ""},
    {L"\"\\x\"", -2, ""},
    {L"\"\\u12\"", -2, ""},
    {L"\"\\u12", 0, "JSON"},
    {L"{\"a\":\"\\u00e9\\n\\\"\\/\\\\\"}", 0, "JSON(a='\\u00e9\\n\\\"\\/\\\\')"},
    {L"\"x\\", 0, "JSON"},          // a backslash at the very end is ordinary; the string stays open
    {L"{\"a\":\"x", -3, ""},
    {L"{\"a\":1} // note", 0, "JSON(a='1')"},
    {L"/ comment\n{\"a\":1}", 0, "JSON(a='1')"},
    {L"\"abc", 0, "JSON"},
    {L"{\"a\"}", 0, "JSON(='a')"},
    {L"{a:1}", 0, "JSON(='a:1')"},
    {L"{\"s\":\"x\\\"y\"}", 0, "JSON(s='x\\\"y')"},
    {L"{\"icons\":{\"e900\":{\"name\":\"home\"}}}", 0, "JSON(icons(e900(name='home')))"},
    {L"{\"a\":[1,2]}", 0, "JSON(a='1' a='2')"},
    {L"[1,2]", 0, "JSON(unknown='1' unknown='2')"},
    {L"{\"a\":[[1],[2,3]]}", 0, "JSON(a(unknown='1') a(unknown='2' unknown='3'))"},
    {L"{\"a\":[{\"x\":1},{}]}", 0, "JSON(a(x='1') a)"},
    {L"{\"a\":{},\"b\":[],\"c\":\"\"}", 0, "JSON(a c)"}, // an empty array gives no element
    {L"{ \"k\" : true ,\r\n\t\"n\" : null }", 0, "JSON(k='true' n='null')"},
    {L"1 2", 0, "JSON='1'"},
    {L"[1]\0]", 0, "JSON(unknown='1')"}, // the text ends at its first NUL
    {L"{\"a\":1} {\"b\":2}", 0, "JSON(a='1')"},
    {L"[\"x\",{\"y\":[]}]", 0, "JSON(unknown='x' unknown)"},
    {L"{\"a\",\"b\":1}", 0, "JSON(b='a' ='1')"}, // a key without a value takes the next key as its own
};

TEST(JsonReader, ResultsAndTrees)
{
    for (const JsonCase& c : kJsonCases)
    {
        CXmlDocument doc;
        // The document starts with a tree of its own, so anything that ParseJson failed to clear
        // would show in the dump.
        doc.Parse(L"<old><child/></old>");
        EXPECT_EQ(doc.ParseJson(c.pszText), c.nResult) << text::ToUtf8(c.pszText);
        EXPECT_EQ(DumpElement(doc.m_Root), c.pszTree) << text::ToUtf8(c.pszText);
    }
    CXmlDocument doc;
    // A null pointer is read like the empty text: success with a bare root.
    EXPECT_EQ(doc.ParseJson(nullptr), 0);
    EXPECT_EQ(DumpElement(doc.m_Root), "JSON");
}

TEST(JsonReader, ValuesAreReadWithXmlReferencesUndone)
{
    CXmlDocument doc;
    ASSERT_EQ(doc.ParseJson(L"{\"icons\":{\"f000\":{\"name\":\"a&amp;b\"}}}"), 0);
    CXmlElement* pIcons = doc.GetFirstChild(&doc.m_Root);
    CXmlElement* pCode = doc.GetFirstChild(pIcons);
    CXmlElement* pName = doc.GetFirstChild(pCode);
    EXPECT_EQ(pCode->m_strName, L"f000");
    // The element keeps the text as it was written; the reference is undone only when the value is
    // read through GetValue.
    EXPECT_EQ(pName->m_strValue, L"a&amp;b");
    EXPECT_EQ(pName->GetValue(), L"a&b");
}

// The tokenizer as first written: one parent at a time on every closing bracket.
int ReferenceTokenize(const std::wstring& s, std::vector<CJsonToken>& t)
{
    const int n = int(s.size());
    // Index of the token that new tokens are attached to, or -1 at the top level. Opening a
    // bracket or reading a colon moves it down; closing brackets and commas move it back up.
    int nParent = -1;
    bool bComment = false;
    // Appends a token, counts it in its parent's size and returns its index. Links are indices
    // rather than pointers, so they stay valid when the vector grows.
    auto add = [&](int type, int start, int end) {
        CJsonToken k;
        k.type = type;
        k.start = start;
        k.end = end;
        if (nParent != -1)
        {
            ++t[size_t(nParent)].size;
            k.parent = nParent;
        }
        t.push_back(k);
        return int(t.size()) - 1;
    };
    for (int pos = 0; pos < n; ++pos)
    {
        const wchar_t c = s[size_t(pos)];
        if (bComment)
        {
            if (c == L'\r' || c == L'\n')
                bComment = false;
            continue;
        }
        // An end of -1 marks a bracket as still open; the closing code and the final check both
        // look for it.
        if (c == L'{' || c == L'[')
            nParent = add(c == L'{' ? JSON_OBJECT : JSON_ARRAY, pos, -1);
        else if (c == L'}' || c == L']')
        {
            const int kind = c == L'}' ? JSON_OBJECT : JSON_ARRAY;
            // A closing bracket before any token can match nothing, and the walk below needs a
            // last token to start from.
            if (t.empty())
                return -2;
            // Climbs from the last token through the parents to the nearest open bracket. For
            // "[1,2]" it starts at 2, which is closed, moves to the array and sets its end to 5,
            // one past the bracket. Restarting at the last token for every closing bracket makes
            // the work grow with the square of the depth, so the million-level test doesn't use
            // this function.
            for (int i = int(t.size()) - 1;;)
            {
                CJsonToken& k = t[size_t(i)];
                if (k.start != -1 && k.end == -1)
                {
                    if (k.type != kind)
                        return -2;
                    k.end = pos + 1;
                    nParent = k.parent;
                    break;
                }
                // The top was reached without finding an open bracket. For "[1]]" the first
                // bracket has already closed the array and set nParent to -1, so the second gives
                // -2.
                if (k.parent == -1)
                {
                    if (k.type != kind || nParent == -1)
                        return -2;
                    break;
                }
                i = k.parent;
            }
        }
        else if (c == L'"')
        {
            int i = pos + 1;
            for (; i < n; ++i)
            {
                if (s[size_t(i)] == L'"')
                    break;
                // A backslash that is the last character of the text is ordinary; elsewhere it
                // must start a known escape.
                if (s[size_t(i)] == L'\\' && i + 1 < n)
                {
                    const wchar_t e = s[size_t(++i)];
                    if (e == L'u')
                    {
                        for (int k = 0; k < 4 && i + 1 < n; ++k)
                            if (!iswxdigit(wint_t(s[size_t(++i)])))
                                return -2;
                    }
                    else if (!wcschr(L"\"/\\bfnrt", e))
                        return -2;
                }
            }
            // An unclosed string ends the scan without a token. The result then depends on the
            // final check: 0 at top level, -3 inside an open bracket.
            if (i >= n)
                break;
            // The range leaves out both quotes.
            add(JSON_STRING, pos + 1, i);
            pos = i;
        }
        else if (c == L'\t' || c == L'\r' || c == L'\n' || c == L' ')
            ;
        else if (c == L':')
            nParent = int(t.size()) - 1;
        else if (c == L',')
        {
            // After a member's value the parent is still its key, set by the colon. The comma
            // steps back to the object, so in {"a":1,"b":2} the token b attaches to the object and
            // not to a. In an array the parent is already the array and stays.
            if (nParent != -1 && t[size_t(nParent)].type != JSON_OBJECT && t[size_t(nParent)].type != JSON_ARRAY)
                nParent = t[size_t(nParent)].parent;
        }
        else if (c == L'/')
            bComment = true;
        else
        {
            // A bare value runs to a blank, a comma or a closing bracket. A colon doesn't end it,
            // which is why {a:1} gives the single token a:1. Characters outside printable ASCII
            // are refused.
            int i = pos;
            for (; i < n && !wcschr(L"\t\r\n ,]}", s[size_t(i)]); ++i)
                if (s[size_t(i)] < 0x20 || s[size_t(i)] > 0x7E)
                    return -2;
            add(JSON_PRIMITIVE, pos, i);
            // Steps back one so that the loop's increment lands on the character that ended the
            // value, which may be a bracket or comma.
            pos = i - 1;
        }
    }
    for (const CJsonToken& k : t)
        if (k.start != -1 && k.end == -1)
            return -3;
    return 0;
}

// The builder as first written, by recursion.
int ReferenceBuild(CXmlDocument& doc, const std::wstring& s, const std::vector<CJsonToken>& t, int index,
                   int remaining, CXmlElement* e)
{
    // The result is the number of tokens consumed. Running out of tokens consumes none, which is
    // how a last key without a value gets through.
    if (remaining == 0 || index >= int(t.size()))
        return 0;
    const CJsonToken& k = t[size_t(index)];
    const CString text(s.c_str() + k.start, k.end - k.start);
    if (k.type == JSON_PRIMITIVE)
    {
        if (k.size == 0 && e)
            e->m_strValue = text;
        return 1;
    }
    if (k.type == JSON_STRING)
    {
        // A string with nothing attached is a value, otherwise it is a key and names the element.
        // Hence {"a"} gives an unnamed element with the value a.
        if (e && k.size == 0)
            e->m_strValue = text;
        else if (e)
            e->m_strName = text;
        return 1;
    }
    // Counts the tokens consumed below this one; the return adds the token itself.
    int j = 0;
    if (k.type == JSON_OBJECT)
    {
        for (int i = 0; i < k.size; ++i)
        {
            // The key is the next unconsumed token, and its value, if there is one, comes right
            // after it.
            const int v = index + j + 2;
            if (v < int(t.size()) && t[size_t(v)].type == JSON_ARRAY)
            {
                // With an array as value the key is only stepped over, and the items go straight
                // into e. Each item takes the key as its name, so {"a":[1,2]} gives two elements
                // called a, and an empty array gives none.
                j += ReferenceBuild(doc, s, t, index + j + 1, remaining - j, nullptr);
                j += ReferenceBuild(doc, s, t, index + j + 1, remaining - j, e);
            }
            else
            {
                // Key and value are both applied to one new element. In {"a","b":1} the first call
                // stores a as its value and the second, meeting b with a child, sets the name; the
                // next element then gets only the 1.
                CXmlElement* c = e ? doc.AddElement(e, L"", nullptr, nullptr) : nullptr;
                j += ReferenceBuild(doc, s, t, index + j + 1, remaining - j, c);
                j += ReferenceBuild(doc, s, t, index + j + 1, remaining - j, c);
            }
        }
        return j + 1;
    }
    if (k.type == JSON_ARRAY)
    {
        // Only an array attached to a key has a name to pass on. One at top level or directly
        // inside another array calls its items unknown.
        const bool bNamed = k.parent >= 0 && t[size_t(k.parent)].type == JSON_STRING;
        const CString name = bNamed ? CString(s.c_str() + t[size_t(k.parent)].start,
                                              t[size_t(k.parent)].end - t[size_t(k.parent)].start)
                                    : CString(L"unknown");
        for (int i = 0; i < k.size; ++i)
        {
            CXmlElement* c = e ? doc.AddElement(e, name, nullptr, nullptr) : nullptr;
            j += ReferenceBuild(doc, s, t, index + j + 1, remaining - j, c);
        }
        return j + 1;
    }
    return 0;
}

bool SameTokens(const std::vector<CJsonToken>& a, const std::vector<CJsonToken>& b)
{
    // Equal lengths are settled first, since the loop indexes both lists by the length of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].start != b[i].start || a[i].end != b[i].end || a[i].size != b[i].size ||
            a[i].parent != b[i].parent)
            return false;
    return true;
}

// Random texts, most of them malformed in some way, through both the reader and the first version.
TEST(JsonReader, AgreesWithTheRecursiveFirstVersionOnRandomTexts)
{
    // The fixed seed makes a failure repeatable with the same standard library.
    std::mt19937 rng(11);
    // Brackets and quotes appear several times so that they are drawn more often and more texts
    // nest.
    const wchar_t alphabet[] = L"{}[]{}[]\"\":,:, ab1\\/\n";
    // The array's size includes its terminating zero, so the last character to draw is at size
    // minus 2.
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 2);
    std::uniform_int_distribution<int> length(0, 40);
    int nBuilt = 0;
    for (int n = 0; n < 30000; ++n)
    {
        std::wstring s;
        for (int i = length(rng); i > 0; --i)
            s += alphabet[pick(rng)];
        std::vector<CJsonToken> mine, reference;
        const int nMine = TokenizeJson(s, mine);
        const int nReference = ReferenceTokenize(s, reference);
        ASSERT_EQ(nMine, nReference) << text::ToUtf8(std::wstring_view(s));
        // After an agreed error the token lists are only partly filled, and there is no tree to
        // compare.
        if (nReference != 0)
            continue;
        ASSERT_TRUE(SameTokens(mine, reference)) << text::ToUtf8(std::wstring_view(s));

        CXmlDocument docMine, docReference;
        ASSERT_EQ(docMine.ParseJson(s.c_str()), 0);
        // ParseJson names the root itself; the reference builder doesn't, so the name is set here
        // to make the dumps comparable.
        docReference.m_Root.m_strName = L"JSON";
        const int nCount = int(reference.size());
        const int nConsumed = ReferenceBuild(docReference, s, reference, 0, nCount, &docReference.m_Root);
        ASSERT_EQ(DumpElement(docMine.m_Root), DumpElement(docReference.m_Root)) << text::ToUtf8(std::wstring_view(s));
        CXmlDocument docCount;
        ASSERT_EQ(docCount.BuildFromTokens(s.c_str(), mine, 0, nCount, &docCount.m_Root), nConsumed);
        // The same walk without an element creates nothing and consumes as much.
        ASSERT_EQ(docCount.BuildFromTokens(s.c_str(), mine, 0, nCount, nullptr), nConsumed);
        nBuilt += !docMine.m_Root.m_Children.empty();
    }
    EXPECT_GT(nBuilt, 100); // the sample reaches the builder with real trees, not only errors
}

TEST(JsonReader, MillionNestedArraysBuildWithoutDeepRecursion)
{
    constexpr size_t kDepth = 1000000;
    // A value inside a million arrays. Reading, building and freeing it with one call per level
    // would risk exhausting the stack.
    const std::wstring text = std::wstring(kDepth, L'[') + L"7" + std::wstring(kDepth, L']');
    {
        CXmlDocument doc;
        ASSERT_EQ(doc.ParseJson(text.c_str()), 0);
        EXPECT_EQ(FirstChildDepth(doc.m_Root), kDepth + 1); // the root and one element per array
        const CXmlElement* p = &doc.m_Root;
        // Goes down in a loop for the same reason.
        while (!p->m_Children.empty())
            p = p->m_Children.front();
        EXPECT_EQ(p->m_strValue, L"7");
        EXPECT_EQ(p->m_strName, L"unknown");
    }
    CXmlDocument doc;
    EXPECT_EQ(doc.ParseJson(std::wstring(kDepth, L'[').c_str()), -3);
    // One closing bracket too many after every array has been closed.
    EXPECT_EQ(doc.ParseJson((std::wstring(kDepth, L'[') + std::wstring(kDepth + 1, L']')).c_str()), -2);
    EXPECT_EQ(DumpElement(doc.m_Root), "");
}

// Fixture that writes the bytes under test to a temporary file, one name per process. Another
// Write in the same test replaces the contents, and TearDown removes the file.
class JsonLoadFile : public ::testing::Test
{
protected:
    CString Write(const std::string& bytes)
    {
        m_path = std::filesystem::temp_directory_path() / ("json_load_" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is returned. Binary mode keeps line breaks and zero bytes as given.
        std::ofstream(m_path, std::ios::binary) << bytes;
        return text::FromUtf8(m_path.string());
    }
    // A test that never wrote a file leaves nothing to delete, which remove doesn't treat as an
    // error.
    void TearDown() override { std::filesystem::remove(m_path); }
    std::filesystem::path m_path;
};

TEST_F(JsonLoadFile, ReadsTheFileUpToItsFirstZeroByteKeepingLineBreaks)
{
    CXmlDocument doc;
    // The length of 19 is given because the literal contains a zero byte that would otherwise end
    // the string. The bracket behind that byte would make the result -3 if it were read.
    EXPECT_EQ(doc.LoadJsonFile(Write(std::string("{\"a\":\"\xC3\xA9\"\n,\"b\":2}\0{", 19))), 0);
    EXPECT_EQ(DumpElement(doc.m_Root), "JSON(a='\xC3\xA9' b='2')");
    // Bytes that are not UTF-8 are read one character each; outside a string they are refused.
    EXPECT_EQ(doc.LoadJsonFile(Write("{\"a\":\"\xE9\"}")), 0);
    EXPECT_EQ(doc.m_Root.m_Children.front()->m_strValue, L"\u00e9");
    // The same byte outside quotes begins a bare value, which has to be printable ASCII.
    EXPECT_EQ(doc.LoadJsonFile(Write("{\"a\":\xE9}")), -2);
}

TEST_F(JsonLoadFile, UnreadableFileGivesMinusTwoAndKeepsTheTree)
{
    CXmlDocument doc;
    // A tree to lose. A text that fails to parse clears the document, but a file that can't be
    // read must leave it untouched, and since both give -2 only the tree tells them apart.
    ASSERT_EQ(doc.ParseJson(L"{\"kept\":1}"), 0);
    EXPECT_EQ(doc.LoadJsonFile(L"/nonexistent/map.json"), -2);
    EXPECT_EQ(doc.LoadJsonFile(nullptr), -2);
    EXPECT_EQ(DumpElement(doc.m_Root), "JSON(kept='1')");
}
} // namespace
