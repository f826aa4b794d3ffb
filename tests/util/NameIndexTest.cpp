// The open-addressing name index against a standard map: the same places for random names, with
// repeats, names that differ only late, the empty name, and far more names than it was sized for.

#include "util/NameIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

TEST(NameIndex, GivesTheFirstPlaceOfEveryNameAsAMapDoes)
{
    for (const size_t nExpected : {size_t(0), size_t(5000)})
    {
        std::vector<std::wstring> names;
        unsigned nSeed = 7;
        for (int i = 0; i < 5000; ++i)
        {
            nSeed = nSeed * 1103515245u + 12345u;
            // Few distinct names among many, so that repeats are common, all with one long prefix.
            names.push_back(L"material-icon-name-" + std::to_wstring((nSeed >> 8) % 1500));
        }
        names.push_back(L"");
        names.push_back(L"");
        CNameIndex index(nExpected);
        std::unordered_map<std::wstring_view, size_t> reference;
        for (size_t i = 0; i < names.size(); ++i)
        {
            const auto [nPlace, bAdded] = index.Insert(names[i], i);
            const auto [it, bNew] = reference.emplace(names[i], i);
            ASSERT_EQ(nPlace, it->second) << i;
            ASSERT_EQ(bAdded, bNew) << i;
        }
        EXPECT_EQ(index.Size(), reference.size());
        for (const auto& [name, nPlace] : reference)
            EXPECT_EQ(index.Find(name), nPlace);
        for (const wchar_t* pszMissing : {L"material-icon-name-1500", L"material-icon-name-", L"x"})
            EXPECT_EQ(index.Find(pszMissing), CNameIndex::npos) << nExpected;
    }
}
