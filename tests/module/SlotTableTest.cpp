// The contract with the host checked from outside the class's header: the built module is loaded as a
// host loads it, its dynamic symbols are read from the file, and the virtual table of the object that
// CreateExtensionObject returns is resolved entry by entry to the functions it points at. The expected
// order comes from the hand-written SlotTable.txt, so a slot moved, added or removed in the header
// fails here even though every other test is compiled from that same header.

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace
{
const char kClass[] = "CQuorvexExtension";
const char kVtableSymbol[] = "_ZTV17CQuorvexExtension";

struct CContractEntry
{
    std::string strName;       // "GetVersion", or the destructor's "~CQuorvexExtension"
    std::string strParameters; // "(int, wchar_t const*)"
};

struct CContract
{
    std::vector<CContractEntry> exports;
    std::vector<CContractEntry> slots; // in slot order
};

// "slot 4 CString GetHtml(wchar_t const*)" or "export int GetToolbarText(wchar_t*, unsigned int)".
CContract ReadContract(const std::string& strPath)
{
    CContract contract;
    std::ifstream in(strPath);
    EXPECT_TRUE(in) << strPath;
    std::string strLine;
    while (std::getline(in, strLine))
    {
        std::istringstream line(strLine);
        std::string strKind, strNumber, strResult;
        line >> strKind;
        if (strKind != "export" && strKind != "slot")
            continue;
        if (strKind == "slot")
        {
            line >> strNumber;
            EXPECT_EQ(std::stoul(strNumber), contract.slots.size()) << "slots out of order: " << strLine;
        }
        line >> strResult >> std::ws;
        std::string strSignature;
        std::getline(line, strSignature);
        const auto nOpen = strSignature.find('(');
        EXPECT_NE(nOpen, std::string::npos) << strLine;
        CContractEntry entry{strSignature.substr(0, nOpen), strSignature.substr(nOpen)};
        (strKind == "slot" ? contract.slots : contract.exports).push_back(entry);
    }
    return contract;
}

std::string Demangle(const std::string& strSymbol)
{
    int nStatus = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(strSymbol.c_str(), nullptr, nullptr, &nStatus), &std::free);
    return nStatus == 0 ? std::string(demangled.get()) : strSymbol;
}

// The defined dynamic symbols of an ELF shared object, read from its file: what the loader can bind.
struct CDynamicSymbol
{
    std::string strName;
    ElfW(Addr) nValue;
    ElfW(Xword) nSize;
    unsigned char nType;
};

std::vector<CDynamicSymbol> ReadDynamicSymbols(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<CDynamicSymbol> symbols;
    if (image.size() < sizeof(ElfW(Ehdr)))
        return symbols;
    const auto* pHeader = reinterpret_cast<const ElfW(Ehdr)*>(image.data());
    const auto* pSections = reinterpret_cast<const ElfW(Shdr)*>(image.data() + pHeader->e_shoff);
    for (unsigned i = 0; i < pHeader->e_shnum; ++i)
    {
        if (pSections[i].sh_type != SHT_DYNSYM)
            continue;
        const char* pszNames = image.data() + pSections[pSections[i].sh_link].sh_offset;
        const auto* pSymbols = reinterpret_cast<const ElfW(Sym)*>(image.data() + pSections[i].sh_offset);
        for (size_t n = 0; n < pSections[i].sh_size / sizeof(ElfW(Sym)); ++n)
        {
            const ElfW(Sym)& sym = pSymbols[n];
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_BIND(sym.st_info) == STB_LOCAL)
                continue;
            symbols.push_back({pszNames + sym.st_name, sym.st_value, sym.st_size, ELF64_ST_TYPE(sym.st_info)});
        }
    }
    return symbols;
}

class SlotTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_hModule = ::dlopen(TIERVANE_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_hModule, nullptr) << ::dlerror();
        link_map* pMap = nullptr;
        ASSERT_EQ(::dlinfo(s_hModule, RTLD_DI_LINKMAP, &pMap), 0);
        s_nBase = pMap->l_addr;
        s_pSymbols = new std::vector<CDynamicSymbol>(ReadDynamicSymbols(TIERVANE_MODULE_PATH));
        s_pContract = new CContract(ReadContract(TIERVANE_SOURCE_DIR "/tests/module/SlotTable.txt"));
    }

    static void TearDownTestSuite()
    {
        delete s_pSymbols;
        delete s_pContract;
    }

    // Every demangled name that the module's dynamic symbols give this address, as dladdr may
    // report any one of them.
    static std::set<std::string> NamesAt(const void* pAddress)
    {
        std::set<std::string> names;
        for (const auto& sym : *s_pSymbols)
            if (sym.nValue != 0 && s_nBase + sym.nValue == reinterpret_cast<ElfW(Addr)>(pAddress))
                names.insert(Demangle(sym.strName));
        return names;
    }

    static void* s_hModule;
    static ElfW(Addr) s_nBase;
    static std::vector<CDynamicSymbol>* s_pSymbols;
    static CContract* s_pContract;
};
void* SlotTable::s_hModule = nullptr;
ElfW(Addr) SlotTable::s_nBase = 0;
std::vector<CDynamicSymbol>* SlotTable::s_pSymbols = nullptr;
CContract* SlotTable::s_pContract = nullptr;

TEST_F(SlotTable, ListHoldsTheFiveExportsAndFortyOneSlots)
{
    EXPECT_EQ(s_pContract->exports.size(), 5u);
    EXPECT_EQ(s_pContract->slots.size(), 41u);
}

TEST_F(SlotTable, PlainExportsAreExactlyTheListedFunctions)
{
    std::set<std::string> expected, exported;
    for (const auto& entry : s_pContract->exports)
        expected.insert(entry.strName);
    for (const auto& sym : *s_pSymbols)
        if (sym.nType == STT_FUNC && sym.strName.rfind("_Z", 0) != 0)
            exported.insert(sym.strName);
    EXPECT_EQ(exported, expected);

    for (const auto& name : expected)
    {
        void* p = ::dlsym(s_hModule, name.c_str());
        ASSERT_NE(p, nullptr) << name;
        Dl_info info{};
        ASSERT_NE(::dladdr(p, &info), 0) << name;
        EXPECT_STREQ(info.dli_sname, name.c_str());
        EXPECT_EQ(NamesAt(p), std::set<std::string>{name}) << "another function shares the body of " << name;
    }
}

TEST_F(SlotTable, VirtualTableOfACreatedObjectMatchesTheListInOrder)
{
    const auto* pVtable = static_cast<void* const*>(::dlsym(s_hModule, kVtableSymbol));
    ASSERT_NE(pVtable, nullptr) << ::dlerror();
    ElfW(Xword) nVtableSize = 0;
    for (const auto& sym : *s_pSymbols)
        if (sym.strName == kVtableSymbol)
            nVtableSize = sym.nSize;

    // Offset to top and type information come first; this ABI gives the destructor two entries (the
    // complete and the deleting one), so the table holds one function more than the contract's slots.
    const size_t nEntries = nVtableSize / sizeof(void*) - 2;
    ASSERT_EQ(nEntries, s_pContract->slots.size() + 1) << "the class has a different number of virtual functions";

    using PFN_Create = void* (*)();
    using PFN_Delete = void (*)(void*);
    auto pfnCreate = reinterpret_cast<PFN_Create>(::dlsym(s_hModule, "CreateExtensionObject"));
    auto pfnDelete = reinterpret_cast<PFN_Delete>(::dlsym(s_hModule, "DeleteExtensionObject"));
    ASSERT_TRUE(pfnCreate && pfnDelete);
    void* pObject = pfnCreate();
    ASSERT_NE(pObject, nullptr);
    void* const* pEntries = *static_cast<void* const* const*>(pObject);
    EXPECT_EQ(pEntries, pVtable + 2) << "the object's table is not the class's";

    std::ostringstream table;
    bool bAllMatch = true;
    for (size_t i = 0; i < nEntries; ++i)
    {
        const size_t nSlot = i < 2 ? 0 : i - 1;
        const auto& entry = s_pContract->slots[nSlot];
        const std::string strExpected = std::string(kClass) + "::" + entry.strName + entry.strParameters;
        const auto names = NamesAt(pEntries[i]);
        const bool bMatch = names == std::set<std::string>{strExpected};
        bAllMatch = bAllMatch && bMatch;
        table << (bMatch ? "  " : "! ") << "slot " << nSlot << ": expected " << strExpected << ", built";
        for (const auto& name : names)
            table << ' ' << name;
        table << '\n';
    }
    EXPECT_TRUE(bAllMatch) << table.str();
    pfnDelete(pObject);
}
} // namespace
