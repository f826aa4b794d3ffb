// The string map at the sizes the breakpoint data reaches: every key found again after the
// table has grown many times, insertion order kept, values replaced in place, and references to
// values stable while the map grows.

#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
CString Key(int n)
{
    return CString(std::to_wstring(1000000 + n));
}

TEST(StringMap, ManyKeysFoundInInsertionOrderWithReplacedValues)
{
    constexpr int kCount = 5000;
    CMapStringToString map;
    CString& first = map[L"first"];
    first = L"kept";
    for (int n = 0; n < kCount; ++n)
        map.SetAt(Key(n), CString(std::to_wstring(n) + L"|1"));
    // Every third key again: the value changes, the place and the count do not.
    for (int n = 0; n < kCount; n += 3)
        map.SetAt(Key(n), L"again");
    map.SetAt(nullptr, L"null is the empty key");

    EXPECT_EQ(first, CString(L"kept")); // the reference taken before the map grew
    ASSERT_EQ(map.GetCount(), kCount + 2);
    CString value;
    for (int n = 0; n < kCount; ++n)
    {
        ASSERT_TRUE(map.Lookup(Key(n), value)) << n;
        EXPECT_EQ(value, n % 3 == 0 ? CString(L"again") : CString(std::to_wstring(n) + L"|1")) << n;
    }
    EXPECT_FALSE(map.Lookup(Key(kCount), value));
    EXPECT_FALSE(map.Lookup(L"100000", value)); // a prefix of the keys
    ASSERT_NE(map.PLookup(L""), nullptr);
    EXPECT_EQ(map.PLookup(L"")->value, CString(L"null is the empty key"));

    int n = -1;
    for (const auto& pair : map.Pairs())
    {
        if (n == -1)
            EXPECT_EQ(pair.key, CString(L"first"));
        else if (n < kCount)
            EXPECT_EQ(pair.key, Key(n)) << n;
        else
            EXPECT_EQ(pair.key, CString());
        ++n;
    }

    const CMapStringToString copy(map);
    EXPECT_EQ(copy.GetCount(), map.GetCount());
    ASSERT_TRUE(copy.Lookup(Key(kCount - 1), value));
    EXPECT_EQ(value, map.PLookup(Key(kCount - 1))->value);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.PLookup(Key(1)), nullptr);
    map.SetAt(Key(1), L"back");
    ASSERT_TRUE(map.Lookup(Key(1), value));
    EXPECT_EQ(value, CString(L"back"));
    EXPECT_TRUE(copy.Lookup(Key(1), value)); // the copy is its own
}
} // namespace
