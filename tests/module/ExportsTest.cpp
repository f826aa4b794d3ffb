// The module as the host sees it: loaded with dlopen, reached through its five functions and slots.

#include "host/QuorvexExtension.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace
{
// Opens the module once for the whole suite. Nothing here closes it, so the function pointers
// fetched by a test stay valid while it runs.
class LoadedModule : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // RTLD_NOW makes an unresolved symbol fail here and not at some later call. RTLD_LOCAL
        // keeps the module's symbols out of the global lookup, so the tests reach them through
        // dlsym.
        s_hModule = ::dlopen(TIERVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_hModule, nullptr) << ::dlerror();
    }

    template <class PFN>
    static PFN Get(const char* pszName)
    {
        void* p = ::dlsym(s_hModule, pszName);
        // An ASSERT cannot be used in a function that returns a value, so a missing export is
        // recorded as a failure and null is returned.
        EXPECT_NE(p, nullptr) << pszName;
        return reinterpret_cast<PFN>(p);
    }

    static void* s_hModule;
};
void* LoadedModule::s_hModule = nullptr;

TEST_F(LoadedModule, CaptionsFollowTheCopyRule)
{
    auto pfnText = Get<PFN_GetToolbarText>("GetToolbarText");
    auto pfnDescription = Get<PFN_GetDescription>("GetDescription");
    wchar_t buffer[64];
    // The filler shows which characters a call wrote: after the three-character call, buffer[3]
    // must still be '#'.
    std::fill(std::begin(buffer), std::end(buffer), L'#');

    // A text that does not fit is cut to leave room for the terminator, and the result is the
    // buffer size, 3. When it fits, the result is the length without the terminator, 8 for
    // "Tiervane".
    EXPECT_EQ(pfnText(buffer, 3), 3);
    EXPECT_EQ(std::wstring(buffer), L"Ti");
    EXPECT_EQ(buffer[3], L'#');

    EXPECT_EQ(pfnText(buffer, 64), 8);
    EXPECT_EQ(std::wstring(buffer), L"Tiervane");

    EXPECT_EQ(pfnDescription(buffer, 64), 37);
    EXPECT_EQ(std::wstring(buffer), L"Multi-level Tiervane with animations.");
}

TEST_F(LoadedModule, TrivialSlotsAnswerThroughTheTable)
{
    auto pfnCreate = Get<PFN_CreateExtensionObject>("CreateExtensionObject");
    auto pfnDelete = Get<PFN_DeleteExtensionObject>("DeleteExtensionObject");
    pfnDelete(nullptr);

    // The object is allocated inside the module, so it has to go back through pfnDelete, which
    // releases it there.
    CQuorvexExtension* p = pfnCreate();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetVersion(), 11);
    EXPECT_EQ(p->UseDIV(), 1);
    EXPECT_EQ(p->IncludePngFix(), 0);
    int w = 0, h = 0;
    p->GetMinimumSize(w, h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(p->GetDisplayMode(), 0);
    EXPECT_EQ(p->GetAssetCount(), 0);

    auto allEmpty = [p]() {
        return p->GetTheme().IsEmpty() && p->GetAssetFileName(5).IsEmpty() && p->GetBkColor().IsEmpty() &&
               p->GetHeaderHtml().IsEmpty() && p->GetUniqueName().IsEmpty() && p->GetStartofPageHTML().IsEmpty() &&
               p->GetBeginOfBodyHTML().IsEmpty() && p->GetEndOfBodyHTML().IsEmpty() && p->GetBkImage().IsEmpty();
    };
    EXPECT_TRUE(allEmpty());

    // The ignored setters change nothing that the object later reports or stores.
    auto record = [p]() {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        p->Serialize(ar);
        ar.Close();
        return file.Detach();
    };
    const auto before = record();
    p->SetUniqueName(L"menu1");
    p->SetAssetFileName(0, L"x.png");
    p->SetRootFolder(L"/site/");
    p->SetSharedFolder(L"/shared/");
    p->SetStyleSheet(L"body{}");
    EXPECT_TRUE(allEmpty());
    EXPECT_EQ(record(), before);

    // The counterpart to the ignored setters: the id is part of the record, so this change must
    // show in the comparison.
    p->SetID(7);
    EXPECT_NE(record(), before);
    pfnDelete(p);
}
} // namespace
