// The portability library: strings, number reading and the shared-object
// registry.

#include "port/Exception.h"
#include "port/SharedResourceMgr.h"
#include "port/StringBase.h"
#include "port/UtStr.h"

#include <gtest/gtest.h>

#include <climits>

// Messages quote whole speed tables: longer than any fixed buffer would allow.
TEST(StringBase, FormatsBeyondAnyFixedBuffer)
{
    std::string wide(5000, 'x');
    // 5000 characters plus "!" give 5001.
    EXPECT_EQ(StringBase::Printf("%s!", wide.c_str()).GetLength(), 5001u);
}

TEST(UtStr, ReadsNumbersWithoutThrowing)
{
    // AToI reads the leading digits and ignores the rest. Junk gives 0, and a value beyond int is
    // held at INT_MAX.
    EXPECT_EQ(UT_STR::AToI("42abc"), 42);
    EXPECT_EQ(UT_STR::AToI("junk"), 0);
    EXPECT_EQ(UT_STR::AToI("99999999999999"), INT_MAX);
    EXPECT_DOUBLE_EQ(UT_STR::AToF("2.5e1"), 25.0);
    // "inf" is not read as infinity: the result is 0.0.
    EXPECT_DOUBLE_EQ(UT_STR::AToF("inf"), 0.0);
    int n = 0;
    // ParseInt accepts surrounding spaces but rejects trailing junk and an empty string.
    EXPECT_TRUE(UT_STR::ParseInt(" 12 ", n));
    EXPECT_EQ(n, 12);
    EXPECT_FALSE(UT_STR::ParseInt("12x", n));
    EXPECT_FALSE(UT_STR::ParseInt("", n));
    double d = 0;
    EXPECT_TRUE(UT_STR::ParseDouble("100.5", d));
    // An out-of-range value is refused rather than returned as infinity.
    EXPECT_FALSE(UT_STR::ParseDouble("1e999", d));
}

TEST(SharedRegistry, SharesObjectsByKeyAndCountsUsers)
{
    using Registry = Util::Details::SharedRegistry<int, std::string>;
    auto& reg = Util::Details::SharedRegistryFor<int, std::string>("test-registry");
    auto& again = Util::Details::SharedRegistryFor<int, std::string>("test-registry");
    // The same name returns the same registry object.
    EXPECT_EQ(&reg, &again);
    EXPECT_EQ(reg.Get(1), nullptr);
    std::string* made = reg.Create(1, std::make_unique<std::string>("one"));
    EXPECT_EQ(reg.Get(1), made);
    // Create and the Get after it each count as a user, giving 2.
    EXPECT_EQ(reg.UseCount(1), 2u);
    try {
        reg.Create(1, std::make_unique<std::string>("again"));
        FAIL() << "a second Create must be refused";
    } catch (const Util::IllegalMethodCalledException& e) {
        EXPECT_STREQ(e.what(), "Shared Object already exists. Use Get() instead of Create().");
    }
    // Each Release drops one user. When the count reaches zero the object leaves the registry, and
    // Get returns nullptr.
    reg.Release(1);
    EXPECT_EQ(reg.UseCount(1), 1u);
    reg.Release(1);
    EXPECT_EQ(reg.Get(1), nullptr);
    static_assert(std::is_base_of_v<Util::Details::SharedRegistryBase, Registry>);
}
