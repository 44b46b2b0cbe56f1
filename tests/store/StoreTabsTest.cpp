// The store's frame and tab bar: which panel shows, how the bar is coloured, and the ways out.
#include "StoreTest.h"
#include "platform/engine/Time.h"
#include "store/StoreScreen.h"
#include "store/StoreTabs.h"

namespace {

// Clicks through the store scene and reads back two things: which panels are active and which tab
// the bar's colours mark as selected. OpenPanels builds its answer from the scene, while MarkedTab
// works from the widget colours, so comparing both catches a panel and a bar that disagree.
// MarkedTab goes through StoreTabs::Instance, so a test must call OpenStore first.
class StoreTabsTest : public StoreTest {
protected:
    StoreTabs& Tabs() { return *StoreTabs::Instance; }
    // Which tab the bar marks as selected, or -1 when none; checks every widget of every tab.
    int MarkedTab() {
        int marked = -1;
        for (int tab = 0; tab < StoreTabs::kTabCount; ++tab) {
            const auto slot = static_cast<size_t>(tab);
            // Selection is inferred from the button colour alone; the icon and label are then held
            // to it. This works only while the selected and idle button colours differ, which the
            // first test below checks.
            const bool selected = Tabs().Buttons[slot]->color == Tabs().color[StoreTabs::kSelectedButton];
            const auto label = selected ? Tabs().color[StoreTabs::kSelectedLabel] : Tabs().color[StoreTabs::kIdleLabel];
            const auto button = selected ? Tabs().color[StoreTabs::kSelectedButton] : Tabs().color[StoreTabs::kIdleButton];
            EXPECT_EQ(Tabs().Buttons[slot]->color, button) << tab;
            EXPECT_EQ(Tabs().Icons[slot]->color, label) << tab;
            EXPECT_EQ(Tabs().Txts[slot]->color, label) << tab;
            if (selected) {
                // A failed expectation does not stop the loop, so with two tabs marked the later
                // index is returned.
                EXPECT_EQ(marked, -1) << "two tabs marked";
                marked = tab;
            }
        }
        return marked;
    }
    std::string OpenPanels() {
        std::string open;
        for (const char* panel : {"WeaponsTab", "GrenadeTab", "BankTab", "SupplyTab", "CurrencyExchang"}) {
            // Names are joined by a space in list order, so an exchange open over the weapons
            // gives "WeaponsTab CurrencyExchang". Equality with a single name therefore also
            // proves the other four are closed.
            if (Active(panel)) open += std::string(open.empty() ? "" : " ") + panel;
        }
        return open;
    }
};

TEST_F(StoreTabsTest, TheFourColoursAreDistinguishable) {
    OpenStore();
    for (size_t a = 0; a < 4; ++a) {
        for (size_t b = a + 1; b < 4; ++b) EXPECT_NE(Tabs().color[a], Tabs().color[b]) << a << " " << b;
    }
}

TEST_F(StoreTabsTest, EveryVisitOpensOnTheWeaponsTab) {
    OpenStore();
    EXPECT_EQ(OpenPanels(), "WeaponsTab");
    EXPECT_EQ(MarkedTab(), 0);
    Click("Buttons_3");
    EXPECT_EQ(OpenPanels(), "SupplyTab");
    EXPECT_EQ(MarkedTab(), 3);

    // Reloads the scene while tab 3 is selected, so a choice carried over between visits would
    // show here.
    Load("Store", BuildStoreScene);
    EXPECT_EQ(OpenPanels(), "WeaponsTab");
    EXPECT_EQ(MarkedTab(), 0);
}

TEST_F(StoreTabsTest, EachTabButtonShowsItsPanelAndClosesTheExchange) {
    OpenStore();
    const char* panels[] = {"WeaponsTab", "GrenadeTab", "BankTab", "SupplyTab"};
    for (int tab = 0; tab < StoreTabs::kTabCount; ++tab) {
        SCOPED_TRACE(tab);
        Click("BtnExchange");
        // The exchange must be open before the tab is clicked, or its absence afterwards would
        // prove nothing.
        ASSERT_TRUE(Active("CurrencyExchang"));
        Click("Buttons_" + std::to_string(tab));
        EXPECT_EQ(OpenPanels(), panels[tab]);
        EXPECT_EQ(MarkedTab(), tab);
    }
}

TEST_F(StoreTabsTest, SelectingTheOpenTabRedrawsIt) {
    OpenStore();
    Click("Buttons_3");
    EXPECT_EQ(Text("TxtMediCount"), "0 X");
    // A change the tab does not see until it is drawn again.
    User().Health(4);
    Click("Buttons_3");
    EXPECT_EQ(Text("TxtMediCount"), "4 X");
}

TEST_F(StoreTabsTest, ATabNumberOutsideTheBarShowsNothingAndMarksNothing) {
    OpenStore();
    // -1 and 4 sit just outside the valid range 0 to 3.
    for (const int tab : {-1, 4, 1000}) {
        SCOPED_TRACE(tab);
        // Cleared on each pass so that the single line counted below comes from this call.
        engine::Log::Clear();
        Tabs().OnClick(tab);
        EXPECT_EQ(OpenPanels(), "");
        EXPECT_EQ(MarkedTab(), -1);
        EXPECT_EQ(engine::Log::Lines().size(), 1u);
    }
    // A valid number after the bad ones must mark its tab again.
    Tabs().OnClick(1);
    EXPECT_EQ(MarkedTab(), 1);
}

TEST_F(StoreTabsTest, FrameWordsLeaveOrOpenTheFreeCreditPanels) {
    const struct {
        const char* button;
        const char* scene;
    } exits[] = {{"PLAY", "Game"}, {"BACK", "Menu"}};
    for (const auto& entry : exits) {
        SCOPED_TRACE(entry.button);
        OpenStore();
        Click(entry.button);
        EXPECT_EQ(LoadingScreen::sceneName, entry.scene);
        EXPECT_TRUE(Active("LoadingWindow"));
    }

    OpenStore();
    auto& screen = *Scene().FindObjectOfType<StoreScreen>();
    screen.OnClick("MOREGAMES");
    // Lower case on purpose: "BACK" starts loading the menu, "back" must not.
    screen.OnClick("back");
    EXPECT_FALSE(Active("LoadingWindow"));
    Click("BtnFreeCash");
    EXPECT_TRUE(Active("FreeCashWindow"));
    EXPECT_FALSE(Active("FreeGoldWindow"));
    screen.OnClick("FREEGOLD");
    EXPECT_TRUE(Active("FreeGoldWindow"));
}

TEST_F(StoreTabsTest, EnteringUnpausesAndFollowsTheMusicSwitch) {
    // Stopped before the scene loads, so the 1 read afterwards must come from entering the store.
    engine::Time::timeScale(0);
    OpenStore();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(Active("bgMusic"));

    ProfileManager::setttings->MusicIsOn(false);
    OpenStore();
    EXPECT_FALSE(Active("bgMusic"));
}

}  // namespace
