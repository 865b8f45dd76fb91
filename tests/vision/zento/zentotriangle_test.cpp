/*
 * Checks a process-wide cache of sine and cosine tables, each registered under its number of steps
 * per turn and looked up by step index. A table must be registered before it is read, and the
 * cache holds a limited number of them. Because that state outlives a test, the fixture empties it
 * before and after each one.
 */
#include "zento/zentotriangle.h"

#include "support/testsupport.h"
#include "zento/zentomath.h"

namespace {

/// Each test starts and ends with an empty cache, whatever else ran in this process.
class TrigTable : public testing::Test
{
    void SetUp() override { TearDown(); }
    void TearDown() override
    {
        // Releasing a count that isn't registered just returns false, so the loop can try them
        // all. A test that registers more than 3600 steps would leave its table behind.
        for (int total = 1; total <= 3600; ++total)
            releaseTrigTable(total);
    }
};

// One check covers both a count below 1 and a full cache, so both give this text.
const Reports kRefused{"total >= 1 && trigVec.size() < XJ_MAX_TRIG_VALUE_NUM"};

} // namespace

TEST_F(TrigTable, HoldsUnsnappedValuesAndRegistersOnce)
{
    ASSERT_TRUE(initTrigTable(4));
    const double* cosines = getCosTable(4);
    EXPECT_EQ(std::vector<double>(cosines, cosines + 4),
              (std::vector<double>{1, 6.123233995736766e-17, -1, -1.8369701987210297e-16}));
    EXPECT_EQ(getSinValue(4, 2), 1.2246467991473532e-16);
    EXPECT_EQ(getSinTable(4)[3], -1);

    EXPECT_TRUE(initTrigTable(4));
    // The same pointer shows that registering again keeps the existing table.
    EXPECT_EQ(getCosTable(4), cosines);
    EXPECT_TRUE(releaseTrigTable(4));
    EXPECT_FALSE(releaseTrigTable(4));
}

TEST_F(TrigTable, ReleasingOneStepCountLeavesTheOthersAlone)
{
    initTrigTable(360);
    initTrigTable(3600);
    releaseTrigTable(360);
    initTrigTable(720);
    // Step 300 of 3600 and step 60 of 720 are both 30 degrees, whose sine is 0.5.
    EXPECT_DOUBLE_EQ(getSinValue(3600, 300), 0.5);
    EXPECT_DOUBLE_EQ(getSinValue(720, 60), 0.5);
}

TEST_F(TrigTable, BadLookupsAreReported)
{
    initTrigTable(360);
    EXPECT_EQ(reportsOf([] { EXPECT_EQ(getCosValue(360, 360), 0); }),
              Reports{"total >= 1 && index >= 0 && index < total"});
    EXPECT_EQ(reportsOf([] { EXPECT_EQ(getSinTable(7), nullptr); }),
              Reports{"it != trigMap.end()"});
    EXPECT_EQ(reportsOf([] { EXPECT_EQ(getCosValue(7, 0), 0); }), Reports{"it != trigMap.end()"});
    EXPECT_EQ(reportsOf([] { EXPECT_FALSE(initTrigTable(0)); }), kRefused);
}

TEST_F(TrigTable, AFullCacheReportsEveryRegistrationAndTakesNoNewOne)
{
    for (int total = 1; total <= XJ_MAX_TRIG_VALUE_NUM; ++total)
        ASSERT_TRUE(initTrigTable(total));
    // The check runs even for a count already present, so 50 is reported yet succeeds. This needs
    // a limit from 50 to 359, so that 50 is registered and 360 is new.
    EXPECT_EQ(reportsOf([] { EXPECT_TRUE(initTrigTable(50)); }), kRefused);
    EXPECT_EQ(reportsOf([] { EXPECT_FALSE(initTrigTable(360)); }), kRefused);

    // The ring starts with pixels so that finding it empty proves the failed call cleared it.
    cv::Mat ring = noise(2, 2);
    EXPECT_EQ(reportsOf([&] { polarUnwrap(noise(9, 9), ring, {4, 4}, 1, 3, 360); }), kRefused);
    EXPECT_TRUE(ring.empty());

    releaseTrigTable(50);
    EXPECT_TRUE(initTrigTable(360));
}
