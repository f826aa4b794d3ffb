// Speed of the icon list of the menu item dialog: filling it with every icon name of a font, and
// a full repaint of the entries the opened list shows while it scrolls, for Font Awesome, the
// built-in Material Icons and a font of the library with an .ijmap map ("Material Library",
// the same 932 glyphs). The library font is measured with the control's shared glyph lookups and
// with a fresh lookup for every entry drawn. Then adding an item on the General page (the
// proposed unique text and the new node) in menus of 1,000, 4,000 and 16,000 items, against one
// walk over the same tree.
//
// The fonts come from the font library the build assembles (<build>/fontlib, <build>/fontawesome).

#include "ui/IconComboBox.h"
#include "host/QuorvexExtension.h"
#include "icons/IconTables.h"
#include "ui/MenuTree.h"
#include "util/Format.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScrollBar>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace
{
std::filesystem::path BuildDir() { return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path(); }

CString Folder(const char* pszName)
{
    return text::FromUtf8((BuildDir() / pszName).string() + "/");
}

const wchar_t* const kFonts[] = {L"Font Awesome", L"Material Icons", L"Material Library"};

// The names the dialog puts into the list, in its order.
QStringList IconNames(const CString& strFont)
{
    QStringList names{"(none)"};
    if (IsFontAwesome(strFont))
        for (int i = 0; i < FontAwesomeIconTableSize; ++i)
            names << QString::fromWCharArray(FontAwesomeIconTable[i].pszName);
    else if (IsMaterialIcons(strFont))
        for (int i = 0; i < MaterialIconTableSize; ++i)
            names << QString::fromWCharArray(MaterialIconTable[i].pszName);
    else
    {
        CQuorvexExtension ext;
        ext.m_strFontLibraryFolder = Folder("fontlib");
        CStringArray arrMap;
        ext.GetIconFontMap(strFont, arrMap);
        for (const CString& strEntry : arrMap)
            names << QString::fromStdWString(ExtractSubString(strEntry, 0, L'|').Str());
    }
    return names;
}

std::unique_ptr<CIconComboBox> MakeList(const CString& strFont, bool bShared)
{
    auto pBox = std::make_unique<CIconComboBox>();
    pBox->m_strIconFont = strFont;
    pBox->m_strFontLibraryFolder = Folder("fontlib");
    pBox->m_strFontAwesomeFolder = Folder("fontawesome");
    pBox->SetSharedGlyphLookup(bShared);
    pBox->resize(200, 28);
    return pBox;
}

void BM_FillIconList(benchmark::State& state)
{
    const CString strFont = kFonts[state.range(0)];
    state.SetLabel(text::ToUtf8(strFont));
    for (auto _ : state)
    {
        auto pBox = MakeList(strFont, true);
        pBox->setUpdatesEnabled(false);
        for (const QString& strName : IconNames(strFont))
            pBox->addItem(strName);
        pBox->setUpdatesEnabled(true);
        benchmark::DoNotOptimize(pBox->count());
    }
}
BENCHMARK(BM_FillIconList)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Each iteration scrolls the opened list by one page and repaints every visible entry.
void BM_RepaintVisibleEntries(benchmark::State& state)
{
    const CString strFont = kFonts[state.range(0)];
    const bool bShared = state.range(1) != 0;
    state.SetLabel(text::ToUtf8(strFont) + (bShared ? ", shared lookups" : ", a lookup per entry"));
    auto pBox = MakeList(strFont, bShared);
    for (const QString& strName : IconNames(strFont))
        pBox->addItem(strName);
    pBox->setMaxVisibleItems(12);
    pBox->show();
    pBox->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* pView = pBox->view();
    QScrollBar* pBar = pView->verticalScrollBar();
    int nPos = 0;
    for (auto _ : state)
    {
        nPos = nPos + pBar->pageStep() > pBar->maximum() ? 0 : nPos + pBar->pageStep();
        pBar->setValue(nPos);
        pView->viewport()->repaint();
    }
    state.counters["entries"] = double(pBox->count());
    pBox->hidePopup();
}
BENCHMARK(BM_RepaintVisibleEntries)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({2, 0})
    ->Unit(benchmark::kMicrosecond);

// The General page's menu tree with nItems items "Item1" to "ItemN" (the worst case for a new text:
// every number below N + 1 is taken), ten top-level items with their sub-items three levels deep.
QTreeWidgetItem* FillMenuTree(QTreeWidget& tree, int nItems)
{
    QTreeWidgetItem* pRoot = InsertRootNode(&tree, 16);
    std::vector<QTreeWidgetItem*> parents{pRoot};
    for (int n = 1; n <= nItems; ++n)
    {
        CMenuItem item;
        item.m_strText.Format(L"Item%d", n);
        QTreeWidgetItem* pParent = parents[size_t(n) % parents.size()];
        QTreeWidgetItem* pNode = InsertItemNode(pParent, item);
        if (parents.size() < 40)
            parents.push_back(pNode);
    }
    tree.expandAll();
    return pRoot;
}

// A shown menu tree of the benchmark's size, as the General page holds it.
struct CShownTree
{
    explicit CShownTree(int nItems) : pRoot(FillMenuTree(tree, nItems))
    {
        tree.show();
        QCoreApplication::processEvents();
    }
    QTreeWidget tree;
    QTreeWidgetItem* pRoot;
};

// What the General page does for Add besides the item dialog: the proposed text, the new node.
void BM_AddMenuItem(benchmark::State& state)
{
    CShownTree shown(int(state.range(0)));
    QTreeWidgetItem* pRoot = shown.pRoot;
    for (auto _ : state)
    {
        CMenuItem item;
        item.m_strText = MakeUniqueItemText(pRoot);
        QTreeWidgetItem* pNode = InsertItemNode(pRoot, item);
        benchmark::DoNotOptimize(pNode);
        state.PauseTiming();
        delete pNode;
        state.ResumeTiming();
    }
    state.SetLabel(text::ToUtf8(MakeUniqueItemText(pRoot)));
}
BENCHMARK(BM_AddMenuItem)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The two halves of adding, apart: the proposed text, and the new node.
void BM_ProposeItemText(benchmark::State& state)
{
    CShownTree shown(int(state.range(0)));
    QTreeWidgetItem* pRoot = shown.pRoot;
    for (auto _ : state)
        benchmark::DoNotOptimize(MakeUniqueItemText(pRoot));
}
BENCHMARK(BM_ProposeItemText)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

void BM_InsertItemNode(benchmark::State& state)
{
    CShownTree shown(int(state.range(0)));
    QTreeWidgetItem* pRoot = shown.pRoot;
    for (auto _ : state)
    {
        CMenuItem item;
        item.m_strText = L"New item";
        QTreeWidgetItem* pNode = InsertItemNode(pRoot, item);
        benchmark::DoNotOptimize(pNode);
        state.PauseTiming();
        delete pNode;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertItemNode)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);

// The baseline: one walk over the same tree that reads every node's text.
void BM_WalkMenuTree(benchmark::State& state)
{
    QTreeWidget tree;
    QTreeWidgetItem* pRoot = FillMenuTree(tree, int(state.range(0)));
    for (auto _ : state)
    {
        size_t nChars = 0;
        std::vector<QTreeWidgetItem*> pending{pRoot};
        while (!pending.empty())
        {
            QTreeWidgetItem* p = pending.back();
            pending.pop_back();
            nChars += size_t(p->text(0).size());
            for (int i = 0; i < p->childCount(); ++i)
                pending.push_back(p->child(i));
        }
        benchmark::DoNotOptimize(nChars);
    }
}
BENCHMARK(BM_WalkMenuTree)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
