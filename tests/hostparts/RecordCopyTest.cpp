// A widget's record copied in one pass with some of its texts changed: the handler sees every text
// in stored order, under the names the JSON description gives them, and the copy differs from the
// record only in the texts it changed.

#include "HostError.h"
#include "widget/RecordCopy.h"
#include "widget/WidgetJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using nlohmann::ordered_json;

// Items nest three levels deep, down to "Deep", and empty texts, null colours and a non-ASCII
// label stand among the plain values, so a copy that loses its place at one of them no longer
// matches.
const ordered_json kWidget = ordered_json::parse(R"({
  "m_nID": 7,
  "m_Items": [
    {"m_strText": "Home", "m_strURL": "index.html", "m_strTarget": "_self", "m_strIcon": "fa-home",
     "m_strTextCopy": "", "m_crColor": null, "m_SubItems": [
       {"m_strText": "One", "m_strURL": "", "m_strTarget": "", "m_strIcon": "", "m_strTextCopy": "",
        "m_crColor": "#102030", "m_SubItems": []},
       {"m_strText": "Two", "m_strURL": "two.html", "m_strTarget": "", "m_strIcon": "", "m_strTextCopy": "2",
        "m_crColor": null, "m_SubItems": [
          {"m_strText": "Deep", "m_strURL": "", "m_strTarget": "", "m_strIcon": "", "m_strTextCopy": "",
           "m_crColor": null, "m_SubItems": []}]}]},
    {"m_strText": "Äbout", "m_strURL": "about.html", "m_strTarget": "", "m_strIcon": "", "m_strTextCopy": "",
     "m_crColor": null, "m_SubItems": []}
  ],
  "m_strFontName": "Arial", "m_nFontSizeMain": 13, "m_nFontSizeSub": 12, "m_nReserved1": 0,
  "m_crText": "#FFFFFF", "m_nFontStyle": 1, "m_nReserved2": 0, "m_nReserved3": 0, "m_nReserved4": 0,
  "m_nReserved5": 0, "m_nReserved6": 0, "m_nReserved8": 0, "m_nAnimation": 2, "m_nDuration": 300,
  "m_nEasing": 1, "m_strBreakpoint": "768", "m_nReserved7": 0, "m_nIconSize": 16, "m_nBorderRadius": 4,
  "m_nBorderWidth": 1, "m_crIcon": "#000000", "m_crBorder": "#333333", "m_crBackground": "#3C3C3C",
  "m_BreakpointData": {"768": "12|10", "480": "10|8"}, "m_strIconFont": "Font Awesome", "m_bInlineSVG": false
})");

std::vector<unsigned char> Record(const ordered_json& widget)
{
    return widgetjson::ToRecord(widget, widget, "widget.json");
}

// Writes down what it is shown; changes the texts it is told to.
class CRecorder : public widgetrecord::CRecordTexts
{
public:
    // With bChange false the handler only records what it is shown, so the copy has to equal its
    // source.
    explicit CRecorder(bool bChange) : m_bChange(bChange) {}

    // Called for the texts outside the items, under their bare key. The text is noted before it is
    // changed, so seen holds the stored value: "Arial" is noted, and "Arial!" goes into the copy.
    void OnText(const char* pszKey, CString& strText) override
    {
        seen.push_back(std::string(pszKey) + "=" + text::ToUtf8(strText));
        if (m_bChange)
            strText += L"!";
    }

    // Called once for each item at whatever depth, with its path. The five texts are joined by
    // bars and empty ones keep their place, so "Two" with no target or icon reads
    // "Two|two.html|||2".
    void OnItem(const std::string& strPath, widgetrecord::CItemTexts& item) override
    {
        seen.push_back(strPath + "=" + text::ToUtf8(item.strText) + "|" + text::ToUtf8(item.strURL) + "|" +
                       text::ToUtf8(item.strTarget) + "|" + text::ToUtf8(item.strIcon) + "|" +
                       text::ToUtf8(item.strTextCopy));
        if (m_bChange)
        {
            // One text grows and the other shrinks to nothing, so changed texts differ in length
            // from the stored ones in both directions.
            item.strText = L"<" + item.strText + L">";
            item.strURL.Empty();
        }
    }

    std::vector<std::string> seen;

private:
    bool m_bChange;
};

TEST(RecordCopy, AHandlerThatChangesNothingCopiesTheRecordByteForByte)
{
    const std::vector<unsigned char> record = Record(kWidget);
    CRecorder recorder(false);
    // Bytes are compared rather than JSON, so a difference that the JSON description would not
    // show fails too.
    EXPECT_EQ(widgetrecord::CopyRecord(record, recorder, "widget.json"), record);
    // An item comes before its sub-items, and those before the next item. The strings in
    // m_BreakpointData and the colours are not reported as texts.
    const std::vector<std::string> expected = {
        "m_Items[0]=Home|index.html|_self|fa-home|",
        "m_Items[0].m_SubItems[0]=One||||",
        "m_Items[0].m_SubItems[1]=Two|two.html|||2",
        "m_Items[0].m_SubItems[1].m_SubItems[0]=Deep||||",
        "m_Items[1]=Äbout|about.html|||",
        "m_strFontName=Arial",
        "m_strBreakpoint=768",
        "m_strIconFont=Font Awesome",
    };
    EXPECT_EQ(recorder.seen, expected);
}

TEST(RecordCopy, TheCopyCarriesTheChangedTextsAndAllElseAsItWas)
{
    CRecorder recorder(true);
    const ordered_json copy =
        widgetjson::FromRecord(widgetrecord::CopyRecord(Record(kWidget), recorder, "widget.json"), "copy");
    // Starts from the whole source and alters just what the recorder changes; targets, icons,
    // numbers and breakpoint data must come back as they were. "One" and "Deep" need no URL line,
    // as theirs is empty already.
    ordered_json expected = kWidget;
    expected["m_strFontName"] = "Arial!";
    expected["m_strBreakpoint"] = "768!";
    expected["m_strIconFont"] = "Font Awesome!";
    ordered_json& items = expected["m_Items"];
    items[0]["m_strText"] = "<Home>";
    items[0]["m_strURL"] = "";
    items[0]["m_SubItems"][0]["m_strText"] = "<One>";
    items[0]["m_SubItems"][1]["m_strText"] = "<Two>";
    items[0]["m_SubItems"][1]["m_strURL"] = "";
    items[0]["m_SubItems"][1]["m_SubItems"][0]["m_strText"] = "<Deep>";
    items[1]["m_strText"] = "<Äbout>";
    items[1]["m_strURL"] = "";
    EXPECT_EQ(copy, expected);
}

TEST(RecordCopy, ARecordCutShortIsNamedAsNoWidgetRecord)
{
    std::vector<unsigned char> record = Record(kWidget);
    // The cuts fall right at the start, in the middle and one byte before the end, so even a
    // nearly whole record must be refused.
    for (const size_t nKeep : {size_t(2), record.size() / 2, record.size() - 1})
    {
        const std::vector<unsigned char> cut(record.begin(), record.begin() + long(nKeep));
        CRecorder recorder(false);
        try
        {
            widgetrecord::CopyRecord(cut, recorder, "cut.json");
            // Reached only if the copy returns normally. An exception of another type passes the
            // handler below, and gtest reports it as a failure.
            ADD_FAILURE() << "a record of " << nKeep << " bytes was copied";
        }
        catch (const HostError& e)
        {
            // The name given to CopyRecord must stand in the message; other text may surround it.
            EXPECT_NE(std::string(e.what()).find("cut.json: not a widget record"), std::string::npos) << e.what();
        }
    }
}
} // namespace
