#pragma once
// The page as publish assembles it, with the stretches of its text that each field of each widget
// made. The widgets' records are copied with a marker around every field's text that reaches the page, the
// copies assembled by publish's own page assembly, and the markers taken out again: the text left
// is the page, the markers' places are the spans.

#include "check/PageParse.h"
#include "compose/Page.h"
#include "compose/Plan.h"

#include <exception>
#include <functional>
#include <vector>

class CSiteStructure;
class CRecordStream;

namespace check
{
struct CTracedField
{
    size_t nWidget;       // index into the page's widgets
    std::string strWhere; // "m_Items[1].m_SubItems[0].m_strText"
    std::string strText;  // the field's text, as the widget file holds it
};

struct CTracedPage
{
    std::string text;              // the page
    std::vector<CFieldSpan> spans; // in page order
    std::vector<CTracedField> fields;
};

// One widget of the page: its object, its record, where it goes.
struct CPageWidget
{
    CQuorvexExtension* pObject;
    std::vector<unsigned char> record; // let go of once copied
    std::string strPath;
    std::string strId;
    RECT rc;
};

// Links go in as the host rewrites them through the site; its own actions are its own text.
CTracedPage AssembleTraced(HostContext& ctx, const compose::CPlan& plan, std::vector<CPageWidget> widgets,
                           const CSiteStructure& site);

// The same in its steps, for a caller that runs the first beside other work.
// The widgets' records copied with every field's text marked, in the page's order. Host work alone:
// it calls nothing of the module, and only reads the widget.
struct CMarkedCopies
{
    std::vector<std::vector<unsigned char>> records;
    std::vector<CTracedField> fields;
    std::vector<std::string> iconFonts; // each widget's, as its record holds it
};
// A link as the page carries it.
using LinkRewrite = std::function<std::string(const std::string&)>;
// With a stream, the copy is written into it as it is made, so that it can be loaded meanwhile
// (LoadStreamed); the stream is ended or failed. Its record is then left empty, unless the copy had
// to be made once more (icons drawn inline are known only after the items): the stream's is then
// not the copy.
void MarkRecord(size_t nWidget, const CPageWidget& widget, const LinkRewrite& rewrite, CMarkedCopies& copies,
                CRecordStream* pStream = nullptr);
// A marked copy loaded from its stream: the object, or what its load threw.
struct CStreamedCopy
{
    ExtensionPtr pObject;
    std::exception_ptr pError;
};
CStreamedCopy LoadStreamed(HostContext& ctx, CRecordStream& stream, const std::string& strPath);
// The marked copies loaded and assembled as publish assembles its page, the markers taken out. Those
// whose record is empty were streamed: streamed[n] holds them.
CTracedPage AssembleMarked(HostContext& ctx, const compose::CPlan& plan, const std::vector<CPageWidget>& widgets,
                           CMarkedCopies copies, std::vector<CStreamedCopy> streamed = {});

// The text the check reads of a page publish assembled from these parts, with the assets as the
// check assumes them (CheckedAssets); AssembleTraced's text wherever the marked copy mirrors the page.
std::string CheckedPage(const compose::CPlan& plan, const compose::CPageParts& parts,
                        const std::vector<compose::CWidget>& widgets);

// The page's findings: judged on the tree parsed early when it was parsed from the traced page's own
// text, or else the traced page parsed again.
struct CJudgedPage
{
    std::vector<CPageFinding> findings;
    bool bParsedAgain;
};
CJudgedPage JudgeTraced(const CParsedPage* pEarly, const CTracedPage& traced);

} // namespace check
