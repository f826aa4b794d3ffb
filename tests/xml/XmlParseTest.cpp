/*
 * Checks how CXmlDocument turns text into a tree, mainly by comparing the DumpElement form of
 * m_Root with an expected string. Fixed cases pin down single reading rules, while random texts go
 * through both the document and CReferenceReader, a slow second reader whose dump must match.
 * Random tags are compared in the same way between two classifiers. The XmlLoadFile tests write
 * raw bytes to temporary files, because decoding, the removal of line breaks and failed loads
 * concern files only. Several tests parse repeatedly into one document, so state left over from an
 * earlier text would show up as a wrong tree.
 */
#include "TreeDump.h"
#include "xml/XmlTagScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace
{
// pszTree is the expected tree as DumpElement writes it; an empty string stands for a root with no
// name, attributes, value or children.
struct ParseCase
{
    const wchar_t* pszText;
    const char* pszTree;
};

// Each row isolates one rule. In the row with x="1 y="2", for instance, the value of x runs to the
// next quote and becomes '1 y='; what remains, 2", holds no '=', so no further attribute is read.
const ParseCase kParseCases[] = {
    {L"", ""},
    {L"<?xml version=\"1.0\"?>\r\n<site><page name=\"A\"/></site>", "site(page[name=A;])"},
    {L"<a>x<b/>y</a>", "a='y'(b)"},
    {L"<a>  only text \t</a>", "a='only text'"},
    // End tags are not matched by name; at the root they do nothing.
    {L"<a><b></c></a></a></a><d/>", "a(b d)"},
    // A stray '>' makes an element with an empty name that takes the text around it.
    {L"<r>x>y</r>", "r(='xy')"},
    {L"<r>x>y<z/></r>", "r((z))"}, // the empty run before </r> is its value at last
    {L">x<a k=\"v\"/>", "a[k=v;]='x'"},
    // A comment ends at its first '>'; the rest is text, and its own '>' is a stray one.
    {L"<r><!-- a > b --></r>", "r(='b --')"},
    {L"<a>text after the last tag is dropped</a>tail", "a='text after the last tag is dropped'"},
    {L"<a><b><c", "a(b)"},
    {L"<a<b>", "ab"},
    {L"<r><x/ ><y//><z/ a=\"1\"/></r>", "r(x/(y/ z/[a=1;]))"},
    {L"<r></><p/></r>", "r( p)"},
    // Attributes: double quotes only, raw values, the last of a name wins, a=b takes the next quote.
    {L"<a x=\"1\" x=\"2\" y='3' z=\"&amp;\"/>", "a[x=2;y=&amp;;]"},
    {L"<a p=b c=\"d\"/>", "a[p=d;]"},
    {L"<a x=\"1 y=\"2\"/>", "a[x=1 y=;]"},
    {L"<a x=\"open/>", "a[x=open;]"},
    {L"<a  x = \"1\" />", "a[x=1;]"},
    {L"<a =\"1\"/>", "a[=1;]"},
    {L"<a b c/>", "a"},
    // A root still without a name takes the next tag too, and adds its attributes to those it has.
    {L"< x=\"1\"><b y=\"2\" x=\"3\"/><c/>", "b[x=3;y=2;](c)"},
};

TEST(XmlParse, BuildsTheTreeOfEachText)
{
    for (const ParseCase& c : kParseCases)
    {
        CXmlDocument doc;
        // Parse also reports success for empty and unfinished texts, so only the tree tells how
        // much was understood.
        EXPECT_TRUE(doc.Parse(c.pszText));
        EXPECT_EQ(DumpElement(doc.m_Root), c.pszTree) << text::ToUtf8(c.pszText);
    }
}

TEST(XmlParse, LinksParentsAndEndsAtTheRoot)
{
    CXmlDocument doc;
    doc.Parse(L"<site><folder name=\"f\"><page name=\"p\"/></folder></site>");
    ASSERT_EQ(doc.m_Root.m_Children.size(), 1u);
    CXmlElement* pFolder = doc.m_Root.m_Children.front();
    CXmlElement* pPage = pFolder->m_Children.front();
    EXPECT_EQ(pFolder->m_pParent, &doc.m_Root);
    EXPECT_EQ(pPage->m_pParent, pFolder);
    // The end tag of the root has no parent to go to, so the current element stays at the root.
    EXPECT_EQ(doc.m_pCurrent, &doc.m_Root);
    EXPECT_EQ(doc.m_Root.m_pParent, nullptr);
    // The raw attribute text is kept beside the parsed map, without the tag name and the brackets.
    EXPECT_EQ(pFolder->m_strAttributes, L"name=\"f\"");
}

TEST(XmlParse, EachParseReplacesTheWholeTree)
{
    CXmlDocument doc;
    doc.Parse(L"<a x=\"1\">v<b/></a>");
    // Nothing of the first text may survive: neither the attribute x, the value v nor the child b.
    doc.Parse(L"<c/>");
    EXPECT_EQ(DumpElement(doc.m_Root), "c");
    EXPECT_EQ(doc.m_Root.GetAttribute(L"x"), L"");
    doc.Clear();
    EXPECT_EQ(DumpElement(doc.m_Root), "");
    EXPECT_EQ(doc.m_pCurrent, &doc.m_Root);
}

TEST(XmlParse, TextEndsAtItsFirstNul)
{
    // Parse receives only a pointer and therefore sees '<a>x'. The x is lost too, since text
    // becomes a value only when a following '<' arrives.
    const wchar_t text[] = L"<a>x\0<b/></a>";
    CXmlDocument doc;
    doc.Parse(text);
    EXPECT_EQ(DumpElement(doc.m_Root), "a");
    // A null text counts as an empty one: the call succeeds and leaves an empty tree.
    EXPECT_TRUE(doc.Parse(nullptr));
    EXPECT_EQ(DumpElement(doc.m_Root), "");
}

TEST(XmlParse, AttributesAndValuesAreRead)
{
    CXmlDocument doc;
    doc.Parse(L"<page name=\"A &amp; B\">Fish &amp; chips &#233;</page>");
    // Attributes and m_strValue stay as written in the markup; GetValue is what decodes the
    // references.
    EXPECT_EQ(doc.m_Root.GetAttribute(L"name"), L"A &amp; B");
    EXPECT_EQ(doc.m_Root.GetAttribute(L"Name"), L"");
    EXPECT_EQ(doc.m_Root.GetAttribute(L"missing"), L"");
    EXPECT_EQ(doc.m_Root.m_strValue, L"Fish &amp; chips &#233;");
    EXPECT_EQ(doc.m_Root.GetValue(), L"Fish & chips \u00e9");
}

TEST(XmlParse, ManyAttributesOnOneTagKeepLastValues)
{
    // Enough names that the map switches to its index half way.
    std::wstring tag = L"<a";
    // Names repeat every 40 numbers: k0 receives 0, 40 and 80, and k39 receives 39 and 79. That
    // leaves 40 entries, with 80 and 79 as the last values.
    for (int i = 0; i < 100; ++i)
        tag += L" k" + std::to_wstring(i % 40) + L"=\"" + std::to_wstring(i) + L"\"";
    tag += L"/>";
    CXmlDocument doc;
    doc.Parse(tag.c_str());
    EXPECT_EQ(doc.m_Root.m_Attributes.GetCount(), 40);
    EXPECT_EQ(doc.m_Root.GetAttribute(L"k0"), L"80");
    EXPECT_EQ(doc.m_Root.GetAttribute(L"k39"), L"79");
    EXPECT_EQ(doc.m_Root.GetAttribute(L"k40"), L"");
}

// The quick path for ordinary tags must classify exactly as the character-by-character walk.
TEST(XmlParse, TagShortcutAgreesWithTheFullWalk)
{
    std::mt19937 rng(7);
    const wchar_t alphabet[] = L"ab /!?=\"";
    // The array holds eight characters and a closing NUL, so its size is 9 and the highest index
    // to pick is 9 - 2 = 7, the quote. The NUL must not get into a tag.
    std::uniform_int_distribution<int> pick(0, int(std::size(alphabet)) - 2);
    std::uniform_int_distribution<int> length(0, 6);
    for (int n = 0; n < 20000; ++n)
    {
        // The alphabet has no angle brackets, so each tag has exactly one '<' at its start and one
        // '>' at its end.
        std::wstring tag = L"<";
        for (int i = length(rng); i > 0; --i)
            tag += alphabet[pick(rng)];
        tag += L'>';
        std::wstring full;
        std::wstring_view quick;
        const int nFull = xmlscan::ClassifyTag(tag, full);
        const int nQuick = xmlscan::ClassifySimpleTag(tag, quick);
        ASSERT_EQ(nQuick, nFull) << text::ToUtf8(std::wstring_view(tag));
        // For a skipped tag only the kind has to agree; its text is not compared.
        if (nFull != CXmlDocument::TAG_SKIPPED)
        {
            ASSERT_EQ(std::wstring(quick), full) << text::ToUtf8(std::wstring_view(tag));
        }
    }
}

// The reading exactly as first described: two buffers filled character by character, each tag
// classified and split when its '>' comes, attributes read with string searches. Gives the tree in
// the form of DumpElement.
class CReferenceReader
{
public:
    std::string Read(const std::wstring& text)
    {
        // Node 0 is the root and exists before any tag. Nodes refer to each other by index,
        // because a growing vector may move its elements and leave pointers dangling.
        m_nodes.assign(1, CNode());
        size_t nCurrent = 0;
        std::wstring tag, content;
        bool bInTag = false;
        for (const wchar_t ch : text)
        {
            if (ch == L'<')
            {
                tag += ch;
                // Each '<' overwrites the value of the current node, even with an empty text. In
                // '<a>x<b/>y</a>' node a first gets x, and y replaces it at the end tag.
                m_nodes[nCurrent].value = Trim(content);
                content.clear();
                bInTag = true;
            }
            else if (ch == L'>')
            {
                // A stray '>' comes here with an empty tag, giving ">", which is a start tag
                // without a name. The content is not cleared: in '<r>x>y</r>' the x waits, y joins
                // it, and the nameless child gets 'xy' at the next '<'.
                tag += ch;
                std::wstring tagText;
                const int nKind = Classify(tag, tagText);
                tag.clear();
                bInTag = false;
                if (nKind == -1)
                    continue;
                if (nKind == 0 || nKind == 2)
                {
                    // Only a space ends the name; a tab stays part of it. Without a space, substr
                    // takes the whole text as the name.
                    const size_t nBlank = tagText.find(L' ');
                    const std::wstring name = tagText.substr(0, nBlank);
                    const std::wstring attributes = nBlank == std::wstring::npos ? L"" : Trim(tagText.substr(nBlank + 1));
                    size_t nElement = 0;
                    // While the root has no name, a tag fills the root itself instead of adding a
                    // child.
                    if (!m_nodes[0].name.empty())
                    {
                        nElement = m_nodes.size();
                        m_nodes.push_back(CNode());
                        m_nodes[nElement].nParent = nCurrent;
                        m_nodes[nCurrent].children.push_back(nElement);
                    }
                    m_nodes[nElement].name = name;
                    AddAttributes(attributes, m_nodes[nElement].attributes);
                    if (nElement != 0)
                        nCurrent = nElement;
                }
                // An end tag closes whichever node is current, whatever name it carries. An empty
                // tag was entered just above and is left again at once.
                if ((nKind == 1 || nKind == 2) && nCurrent != 0)
                    nCurrent = m_nodes[nCurrent].nParent;
            }
            else if (bInTag)
                tag += ch;
            else
                content += ch;
        }
        return Dump(0);
    }

private:
    // Attributes are a vector, not a map, so that they keep the order of first appearance, which
    // the dump shows.
    struct CNode
    {
        std::wstring name, value;
        std::vector<std::pair<std::wstring, std::wstring>> attributes;
        std::vector<size_t> children;
        size_t nParent = 0;
    };

    static std::wstring Trim(const std::wstring& s)
    {
        const wchar_t* const pszBlanks = L" \t\r\n\v\f";
        const size_t b = s.find_first_not_of(pszBlanks);
        return b == std::wstring::npos ? L"" : s.substr(b, s.find_last_not_of(pszBlanks) - b + 1);
    }

    // Appends to text, so the caller must pass it empty. Each decision needs only the previous
    // character, which lets a later pair override an earlier one: in '</>' the '</' gives kind 1,
    // then '/>' turns it into 2. Returns -1 for skipped, 0 for start, 1 for end and 2 for empty.
    static int Classify(const std::wstring& tag, std::wstring& text)
    {
        int nKind = 0;
        wchar_t chPrev = 0;
        for (const wchar_t ch : tag)
        {
            if (chPrev == L'<' && (ch == L'!' || ch == L'?'))
                return -1;
            if (chPrev == L'<' && ch == L'/')
                nKind = 1;
            else if (chPrev == L'/' && ch == L'>')
            {
                // The slash of '/>' was already added as an ordinary character and is taken off
                // here: 'br/' becomes 'br'. In '<a</>' the slash followed '<' and was never added,
                // so the a goes instead and the text ends up empty.
                if (!text.empty())
                    text.pop_back();
                nKind = 2;
            }
            else if (ch != L'<' && ch != L'>')
                text += ch;
            chPrev = ch;
        }
        return nKind;
    }

    // Looks for '=', then for the next quote wherever it is, then for the closing quote. With 'p=b
    // c="d"' the name is p and the value d; the b and the c between them are passed over.
    static void AddAttributes(const std::wstring& text, std::vector<std::pair<std::wstring, std::wstring>>& map)
    {
        size_t nPos = 0;
        while (nPos < text.size())
        {
            const size_t nEquals = text.find(L'=', nPos);
            if (nEquals == std::wstring::npos)
                break;
            const std::wstring name = Trim(text.substr(nPos, nEquals - nPos));
            // A quote that is not found becomes the text's length. No opening quote then gives an
            // empty value, and no closing quote gives everything up to the end.
            const size_t nOpen = std::min(text.find(L'"', nEquals), text.size());
            const size_t nClose = nOpen < text.size() ? std::min(text.find(L'"', nOpen + 1), text.size()) : text.size();
            const std::wstring value = nOpen < text.size() ? text.substr(nOpen + 1, nClose - nOpen - 1) : L"";
            // A repeated name keeps its first position and takes the newest value.
            auto it = std::find_if(map.begin(), map.end(), [&](const auto& a) { return a.first == name; });
            if (it != map.end())
                it->second = value;
            else
                map.emplace_back(name, value);
            // Without a closing quote this lies beyond the end and stops the loop.
            nPos = nClose + 1;
        }
    }

    // Has to match DumpElement character for character. It recurses once per level, which the
    // short random texts keep shallow.
    std::string Dump(size_t n) const
    {
        const CNode& node = m_nodes[n];
        std::string out = text::ToUtf8(std::wstring_view(node.name));
        if (!node.attributes.empty())
        {
            out += "[";
            for (const auto& [k, v] : node.attributes)
                out += text::ToUtf8(std::wstring_view(k)) + "=" + text::ToUtf8(std::wstring_view(v)) + ";";
            out += "]";
        }
        if (!node.value.empty())
            out += "='" + text::ToUtf8(std::wstring_view(node.value)) + "'";
        if (!node.children.empty())
        {
            out += "(";
            for (size_t i = 0; i < node.children.size(); ++i)
            {
                if (i)
                    out += ' ';
                out += Dump(node.children[i]);
            }
            out += ")";
        }
        return out;
    }

    std::vector<CNode> m_nodes;
};

TEST(XmlParse, AgreesWithTheCharacterByCharacterReadingOnRandomTexts)
{
    // Single characters that matter to the reader, and pieces of real markup.
    const std::vector<std::wstring> pieces = {
        L"<", L">", L"/", L"!", L"?", L" ", L"=", L"\"", L"a", L"b", L"\t", L"\u00e9", L"<page name=\"", L"\"/>",
        L"</", L"<!--", L"-->", L"<site>", L"</site>", L"<a x=\"1\" x=\"2\">", L" y=z", L"  ", L"<?xml?>"};
    std::mt19937 rng(11);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    CReferenceReader reference;
    CXmlDocument doc; // reused, as the widget reuses its site structure
    for (int n = 0; n < 20000; ++n)
    {
        std::wstring text;
        for (int i = length(rng); i > 0; --i)
            text += pieces[pick(rng)];
        // Read from every position of an aligned block, behind markup that is not part of the text.
        const size_t nShift = size_t(n) % 8;
        // With n = 3 the block starts with '<<<' and the text begins at its fourth character. A
        // reader that took in anything before its start would see those brackets and build another
        // tree.
        const std::wstring shifted = std::wstring(nShift, L'<') + text;
        ASSERT_TRUE(doc.Parse(shifted.c_str() + nShift));
        ASSERT_EQ(DumpElement(doc.m_Root), reference.Read(text)) << text::ToUtf8(std::wstring_view(text));
    }
}

TEST(XmlParse, ParseTagKinds)
{
    const struct
    {
        const wchar_t* pszTag;
        int nKind;
        const wchar_t* pszText;
    } cases[] = {
        {L"", CXmlDocument::TAG_SKIPPED, L""},
        {L"<a b=\"c\">", CXmlDocument::TAG_START, L"a b=\"c\""},
        {L"</a>", CXmlDocument::TAG_END, L"a"},
        {L"<br/>", CXmlDocument::TAG_EMPTY, L"br"},
        {L"<!-- x -->", CXmlDocument::TAG_SKIPPED, nullptr},
        {L"<?xml version=\"1.0\"?>", CXmlDocument::TAG_SKIPPED, nullptr},
        {L">", CXmlDocument::TAG_START, L""},
        {L"</>", CXmlDocument::TAG_EMPTY, L""},
        {L"<a</>", CXmlDocument::TAG_EMPTY, L""},
        {L"<a<!b>", CXmlDocument::TAG_SKIPPED, nullptr},
    };
    for (const auto& c : cases)
    {
        CString strText;
        EXPECT_EQ(CXmlDocument::ParseTag(c.pszTag, strText), c.nKind) << text::ToUtf8(c.pszTag);
        // A null text marks cases where only the kind is checked; an empty string is a real
        // expectation.
        if (c.pszText)
        {
            EXPECT_EQ(strText, c.pszText) << text::ToUtf8(c.pszTag);
        }
    }
}

TEST(XmlParse, MillionNestedElementsParseAndDestroyWithoutDeepRecursion)
{
    // A million levels would exhaust an ordinary stack if reading or freeing called itself once
    // per level. The depth is therefore counted with the loop in FirstChildDepth, not by the
    // recursive DumpElement.
    constexpr size_t kDepth = 1000000;
    std::wstring text;
    // Three characters for '<e>' and four for '</e>' make seven per level.
    text.reserve(kDepth * 7);
    for (size_t i = 0; i < kDepth; ++i)
        text += L"<e>";
    for (size_t i = 0; i < kDepth; ++i)
        text += L"</e>";
    {
        CXmlDocument doc;
        doc.Parse(text.c_str());
        EXPECT_EQ(FirstChildDepth(doc.m_Root), kDepth);
        EXPECT_EQ(doc.m_pCurrent, &doc.m_Root);
        doc.Parse(text.c_str()); // replacing a deep tree
    } // and destroying one
}

class XmlLoadFile : public ::testing::Test
{
protected:
    std::filesystem::path Write(const std::string& bytes)
    {
        // The process number keeps parallel runs apart, the counter keeps the files of one test
        // apart.
        const auto path = std::filesystem::temp_directory_path() /
                          ("xml_load_" + std::to_string(::getpid()) + "_" + std::to_string(m_nFiles++) + ".xml");
        // The unnamed stream is closed at the end of this statement, so the bytes are written
        // before a test loads the file. Binary mode keeps line breaks as given.
        std::ofstream(path, std::ios::binary) << bytes;
        m_paths.push_back(path);
        return path;
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT, so no files are left behind by it.
        for (const auto& p : m_paths)
            std::filesystem::remove(p);
    }
    CString Path(const std::filesystem::path& p) { return text::FromUtf8(p.string()); }

    int m_nFiles = 0;
    std::vector<std::filesystem::path> m_paths;
};

TEST_F(XmlLoadFile, RemovesLineBreaksAndTabsWithoutReplacingThem)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(Path(Write("<a\nb=\"1\">\r\n\tx\ty</a>"))));
    // With the line break gone the tag reads '<ab="1">'. It has no blank, so all of it is the name
    // and there is no attribute.
    EXPECT_EQ(DumpElement(doc.m_Root), "ab=\"1\"='xy'");
}

TEST_F(XmlLoadFile, DecodesUtf8AndFallsBackToSingleBytes)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(Path(Write("<p n=\"\xC3\xA9\"/>"))));
    EXPECT_EQ(doc.m_Root.GetAttribute(L"n"), L"\u00e9");
    // E9 FF is not valid UTF-8, so each byte becomes the character with the same number.
    ASSERT_TRUE(doc.LoadFile(Path(Write("<p n=\"\xE9\xFF\"/>")))); // not UTF-8
    EXPECT_EQ(doc.m_Root.GetAttribute(L"n"), L"\u00e9\u00ff");
}

TEST_F(XmlLoadFile, StopsAtTheFirstZeroByte)
{
    CXmlDocument doc;
    // The length is given because a string built from the bare literal would end at the zero byte:
    // seven characters, the zero and eight more make 16. Only '<a><b/>' is read, leaving a open.
    ASSERT_TRUE(doc.LoadFile(Path(Write(std::string("<a><b/>\0<c/></a>", 16)))));
    EXPECT_EQ(DumpElement(doc.m_Root), "a(b)");
}

TEST_F(XmlLoadFile, UnreadableFileKeepsThePreviousTree)
{
    CXmlDocument doc;
    doc.Parse(L"<kept/>");
    // A load that fails must leave the tree alone, whether the file is missing, the path is a
    // folder or the name is null.
    EXPECT_FALSE(doc.LoadFile(L"/nonexistent/folder/site.xml"));
    EXPECT_FALSE(doc.LoadFile(Path(std::filesystem::temp_directory_path()))); // a folder
    EXPECT_FALSE(doc.LoadFile(nullptr));
    EXPECT_EQ(DumpElement(doc.m_Root), "kept");
}

TEST(XmlExample, SiteStructureHasFoldersPagesBookmarksAndOneCurrentPage)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(CString(text::FromUtf8(TIERVANE_SOURCE_DIR "/examples/site.xml"))));
    int nFolders = 0, nPages = 0, nBookmarks = 0, nCurrent = 0;
    // An explicit stack of elements still to be walked. Each element keeps its own child cursor,
    // so pushing children does not disturb the walk in progress.
    std::vector<CXmlElement*> pending{&doc.m_Root};
    while (!pending.empty())
    {
        CXmlElement* p = pending.back();
        pending.pop_back();
        for (CXmlElement* c = doc.GetFirstChild(p); c; c = doc.GetNextChild(p))
        {
            pending.push_back(c);
            EXPECT_FALSE(c->GetAttribute(L"name").IsEmpty()) << text::ToUtf8(c->m_strName);
            if (c->m_strName.CompareNoCase(L"folder") == 0)
                ++nFolders;
            else if (c->m_strName.CompareNoCase(L"page") == 0)
            {
                ++nPages;
                EXPECT_FALSE(c->GetAttribute(L"url").IsEmpty());
                // Adds the result of the comparison, 1 for "true" in any letter case and 0
                // otherwise.
                nCurrent += c->GetAttribute(L"current_page").CompareNoCase(L"true") == 0;
            }
            else if (c->m_strName.CompareNoCase(L"bookmark") == 0)
            {
                ++nBookmarks;
                // A bookmark has to sit directly below a page, not in a folder.
                EXPECT_EQ(p->m_strName.CompareNoCase(L"page"), 0);
            }
        }
    }
    // Lower bounds let the example grow, but exactly one page may be the current one.
    EXPECT_GE(nFolders, 2);
    EXPECT_GE(nPages, 5);
    EXPECT_GE(nBookmarks, 2);
    EXPECT_EQ(nCurrent, 1);
}
} // namespace
