// Random widgets survive storing and loading unchanged.

#include "support/RandomWidget.h"

#include <gtest/gtest.h>

TEST(RoundTrip, RandomWidgetsStoreLoadStoreByteIdentical)
{
    std::mt19937 rng(20261222);
    for (int i = 0; i < 300; ++i)
    {
        CQuorvexExtension source;
        testsupport::Randomize(source, rng);
        const auto bytes = testsupport::StoreRecord(source);
        CQuorvexExtension target;
        target.m_BreakpointData.RemoveAll(); // so that the merge with the object's own entry cannot hide a loss
        testsupport::LoadRecord(target, bytes);
        ASSERT_EQ(testsupport::StoreRecord(target), bytes) << "widget " << i;
    }
}
