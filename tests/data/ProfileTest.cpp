// How record values are written as text, and what unreadable text reads as.
#include <functional>

#include "data/Profile.h"
#include "PrefsFixture.h"

namespace {

// Pins down the text that Profile's typed setters store and what its getters make of text they
// cannot read. The record type leaves both overrides empty, so the inherited helpers can be called
// directly against the counting store. Unreadable numbers read as 0 and unreadable switches as
// false, and only the switch read logs a line. The first-run flag differs: it is an integer entry
// and is flushed at once.
class TestRecord final : public Profile {
public:
    void saveDefaultValue() override {}
    void load() override {}
};

class ProfileTest : public PrefsTest {
protected:
    TestRecord record;
};

TEST_F(ProfileTest, EmptyStoreReadsTheDefaultsQuietly) {
    EXPECT_FALSE(record.getBool("b"));
    EXPECT_EQ(record.getInt("i"), 0);
    EXPECT_EQ(record.getFloat("f"), 0.0f);
    EXPECT_EQ(record.getString("s"), "");
    EXPECT_TRUE(Profile::isFirstTime());
    EXPECT_EQ(LogCount(), 0u);
    EXPECT_EQ(store->writes, 0) << "reads never write a default back";
}

struct ParseCase {
    const char* text;
    int32_t asInt;
    bool asBool;
    // Says whether the text is a valid integer, which decides if the bool read must log a line.
    bool parses;
};

// Adds the parameter through the interface class because ProfileTest already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class IntegerTextTest : public ProfileTest, public testing::WithParamInterface<ParseCase> {};

TEST_P(IntegerTextTest, ReadsAsIntAndBoolAndOnlyTheBoolReadLogsAFailure) {
    const ParseCase& c = GetParam();
    store->SetString("key", c.text);

    // The int read comes first, so the log can be checked for silence before the bool read adds
    // its line.
    EXPECT_EQ(record.getInt("key"), c.asInt);
    EXPECT_EQ(LogCount(), 0u) << "getInt fails silently";
    EXPECT_EQ(record.getBool("key"), c.asBool);
    EXPECT_EQ(LogCount(), c.parses ? 0u : 1u);
    EXPECT_EQ(Text("key"), c.text) << "an unreadable entry stays as it was";
}

// Blanks around the number are accepted but not inside it, and one sign at most. 2147483648 is one
// past the limit and reads as 0, neither clamped nor wrapped. Any nonzero value counts as true, so
// "-1" and "2" do too.
INSTANTIATE_TEST_SUITE_P(Texts, IntegerTextTest,
                         testing::Values(ParseCase{"42", 42, true, true}, ParseCase{" 42 ", 42, true, true},
                                         ParseCase{"\t-7\n", -7, true, true}, ParseCase{"+5", 5, true, true},
                                         ParseCase{"-1", -1, true, true}, ParseCase{"2", 2, true, true},
                                         ParseCase{"0", 0, false, true}, ParseCase{"007", 7, true, true},
                                         ParseCase{"2147483647", INT32_MAX, true, true},
                                         ParseCase{"-2147483648", INT32_MIN, true, true},
                                         ParseCase{"2147483648", 0, false, false},
                                         ParseCase{"-2147483649", 0, false, false}, ParseCase{"4.2", 0, false, false},
                                         ParseCase{"True", 0, false, false}, ParseCase{"False", 0, false, false},
                                         ParseCase{"", 0, false, false}, ParseCase{"   ", 0, false, false},
                                         ParseCase{"4 2", 0, false, false}, ParseCase{"+-1", 0, false, false},
                                         ParseCase{"+", 0, false, false}, ParseCase{"0x10", 0, false, false},
                                         ParseCase{"1e3", 0, false, false}, ParseCase{"1,000", 0, false, false}));

TEST_F(ProfileTest, BoolAndIntShareOneTextForm) {
    record.setBool("b", true);
    EXPECT_EQ(Text("b"), "1");
    EXPECT_EQ(record.getInt("b"), 1);
    record.setBool("b", false);
    EXPECT_EQ(Text("b"), "0");

    // Written as a subtraction because 2147483648 does not fit in an int, so the negated literal
    // would have a wider type.
    record.setInt("i", -2147483647 - 1);
    EXPECT_EQ(Text("i"), "-2147483648");
    EXPECT_EQ(record.getInt("i"), INT32_MIN);
    EXPECT_EQ(store->Entries().front().kind, engine::PrefKind::Text);
}

TEST_F(ProfileTest, FloatsRoundTripInTheClassicFormWhateverTheDeviceLanguage) {
    for (const float value : {0.097f, -1.5f, 1.65f, 1e-7f, 3.4e38f, 0.0f}) {
        record.setFloat("f", value);
        // Exact comparison is intended: the text must carry enough digits to restore the same
        // float, yet 0.097 must still be stored as just "0.097".
        EXPECT_EQ(record.getFloat("f"), value) << Text("f");
    }
    record.setFloat("f", 0.097f);
    EXPECT_EQ(Text("f"), "0.097");

    // A decimal comma and trailing letters make the whole text unreadable; "2.5x" gives 0, not
    // 2.5.
    for (const char* const unreadable : {"abc", "1,5", "", "2.5x"}) {
        store->SetString("f", unreadable);
        EXPECT_EQ(record.getFloat("f"), 0.0f) << unreadable;
    }
    store->SetString("f", " 2.5 ");
    EXPECT_EQ(record.getFloat("f"), 2.5f);
    EXPECT_EQ(LogCount(), 0u);
}

TEST_F(ProfileTest, StringsAreStoredUnchanged) {
    // The outer blanks and the non-ASCII letters must come back as they were, unlike number texts,
    // where surrounding blanks are skipped.
    record.setString("s", "  Ünïcode, 1.5 ");
    EXPECT_EQ(record.getString("s"), "  Ünïcode, 1.5 ");
}

TEST_F(ProfileTest, OnlyTheFirstRunFlagFlushes) {
    record.setBool("b", true);
    record.setInt("i", 1);
    record.setFloat("f", 1.0f);
    record.setString("s", "x");
    EXPECT_EQ(store->flushes, 0);

    // Flushes on its own, so the flag does not wait for some later flush.
    Profile::saveFirstTime(false);
    EXPECT_EQ(store->flushes, 1);
    EXPECT_FALSE(Profile::isFirstTime());
    EXPECT_EQ(store->GetInt(Profile::FIRST_TIME_TAG, -1), 0) << "the flag is the store's integer entry";
}

TEST_F(ProfileTest, FirstRunFlagIsTrueOnlyForAMissingOrIntegerOneEntry) {
    struct Case {
        const char* what;
        // A function rather than a value, because the cases store entries of different kinds.
        std::function<void()> arrange;
        bool firstTime;
    };
    const Case cases[] = {
        {"integer 1", [&] { store->SetInt("isFirstTime", 1); }, true},
        {"integer 0", [&] { store->SetInt("isFirstTime", 0); }, false},
        {"integer 2", [&] { store->SetInt("isFirstTime", 2); }, false},
        {"text 0 reads as the missing default", [&] { store->SetString("isFirstTime", "0"); }, true},
    };
    for (const Case& c : cases) {
        // All cases share one store and one key, so each arrangement replaces the entry before it.
        // The text "0" gives true because an integer read of a text entry falls back to the
        // default, as if the flag were missing.
        c.arrange();
        EXPECT_EQ(Profile::isFirstTime(), c.firstTime) << c.what;
    }
}

}  // namespace
