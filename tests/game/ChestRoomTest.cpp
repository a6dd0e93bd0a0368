// The chest room: keys, openings, the best prize and the way out.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "ScreenWorld.h"
#include "engine/core/Screen.h"
#include "engine/input/Key.h"
#include "engine/platform/Toasts.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/AssetManager.h"
#include "game/core/Profile.h"
#include "game/screens/ChestRoom.h"

namespace chest_room_test {

using ::testing::ElementsAre;

// The room over a level, entered with `keys` keys.
class ChestRoomTest : public ::testing::Test {
protected:
    // Each test starts with the run under way and the room loaded on top of it. The key amount is
    // set before the room loads because entering the room overwrites it; set afterwards, the 7
    // would stand. The additive load keeps Gameplay in the world beneath the room.
    ChestRoomTest() {
        Profile::Instance()->SetKeyAmount(7);
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
        screens.Load("ChestRoom", engine::LoadSceneMode::Additive);
    }

    // Looks the room up afresh on each call and dereferences it unchecked, so it may be called
    // only while the room is loaded.
    ChestRoom& Room() { return *screens.Find<ChestRoom>(); }
    static int Keys() { return Profile::Instance()->KeyAmount(); }
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button->gameObject()->activeSelf();
    }
    // Opens the next closed chest with a click.
    void OpenNext() {
        // A chest counts as closed while its chest() object is active. The walk starts at index 0
        // each time, so the first three openings take chests 0, 1 and 2.
        for (const auto& chest : Room().chests) {
            if (chest->chest()->activeSelf()) {
                screens.Click(*chest->gameObject()->GetComponent<engine::Button>());
                return;
            }
        }
        // FAIL returns from this helper only; the calling test records the failure and goes on.
        FAIL() << "no closed chest left";
    }

    ScreenWorld screens;
};

TEST_F(ChestRoomTest, EnteringSetsExactlyThreeKeysAndEachOpeningSpendsOne) {
    // The fixture left 7 keys, so 3 shows that entering replaces the amount; adding to it would
    // give 10.
    EXPECT_EQ(Keys(), 3);
    ASSERT_EQ(Room().chests.size(), 9u);
    EXPECT_TRUE(Room().guideText->activeSelf());
    EXPECT_FALSE(Shown(Room().closeButton));
    OpenNext();
    OpenNext();
    EXPECT_EQ(Keys(), 1);
    EXPECT_FALSE(Shown(Room().closeButton));
    // Key icons go dark from the highest index down: with one key left, keys[0] is still full
    // white and keys[1] is faint black.
    EXPECT_EQ(Room().keys[1]->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.2f));
    EXPECT_EQ(Room().keys[0]->color, glm::vec4(1.0f));
    OpenNext();
    EXPECT_EQ(Keys(), 0);
    EXPECT_TRUE(Shown(Room().closeButton));
    EXPECT_TRUE(Shown(Room().get3KeyButton));
    EXPECT_FALSE(Room().guideText->activeSelf());
}

// A button's face with the rim below it, on the screen.
engine::Rect DrawnRect(const engine::Button& button) {
    const glm::vec2 screen = engine::Screen::size();
    engine::Rect rect =
        button.gameObject()->GetComponent<engine::RectTransform>()->ScreenRect(screen);
    // A button without a "Rim" child is measured by its face alone.
    if (const engine::Transform* rim = button.transform()->Find("Rim"); rim != nullptr) {
        const engine::Rect below =
            rim->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect(screen);
        // The smaller y is the lower edge. A face at y 100 with height 40 and a rim at 90 gives y
        // 90 and height 50, so the top stays at 140. A rim that starts higher than the face adds
        // nothing.
        const float bottom = std::min(rect.y, below.y);
        // The height must grow before y moves, since the difference needs the face's old y.
        rect.height += rect.y - bottom;
        rect.y = bottom;
    }
    return rect;
}

TEST_F(ChestRoomTest, OnceTheKeysAreSpentNoTwoButtonsTouch) {
    OpenNext();
    OpenNext();
    OpenNext();
    screens.StepSeconds(1.0f);
    // This is a copy, so adding the two other buttons leaves the room's own list as it was.
    std::vector<engine::Ref<engine::Button>> buttons = Room().chestButtons;
    buttons.push_back(Room().get3KeyButton);
    buttons.push_back(Room().closeButton);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const engine::Rect a = DrawnRect(*buttons[i]);
            const engine::Rect b = DrawnRect(*buttons[j]);
            // A gap on one axis is enough. The comparisons are strict, so a shared edge counts as
            // touching: a button from 0 to 10 and one starting at 10 are not apart.
            const bool apart = a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y ||
                               b.y + b.height < a.y;
            EXPECT_TRUE(apart) << buttons[i]->gameObject()->name() << " and "
                               << buttons[j]->gameObject()->name();
        }
    }
}

TEST_F(ChestRoomTest, ACoinChestPaysFiftyToTwoHundredFiftyAndShowsIt) {
    const int before = Profile::Instance()->Coins();
    OpenNext();
    const ChestItemView& opened = *Room().chests[0];
    const int paid = Profile::Instance()->Coins() - before;
    // With the bounds below, this leaves 50, 100, 150, 200 and 250; zero is also a multiple of 50,
    // so the lower bound is needed.
    EXPECT_EQ(paid % 50, 0);
    EXPECT_GE(paid, 50);
    EXPECT_LE(paid, 250);
    EXPECT_TRUE(opened.gemGroup()->activeSelf());
    EXPECT_FALSE(opened.chest()->activeSelf());
    EXPECT_EQ(opened.gem()->GetComponentInChildren<engine::Text>(true)->text, std::to_string(paid));
}

TEST_F(ChestRoomTest, WithoutKeysAChestSaysNeedMoreKeyAndStaysClosed) {
    for (int i = 0; i < 3; ++i) {
        OpenNext();
    }
    const int coins = Profile::Instance()->Coins();
    // The three openings took chests 0 to 2, so chest 5 is still closed.
    engine::Button& closed = *Room().chests[5]->gameObject()->GetComponent<engine::Button>();
    screens.Click(closed);
    ASSERT_NE(engine::Toasts::current(), nullptr);
    EXPECT_EQ(engine::Toasts::current()->message, "Need more key");
    EXPECT_TRUE(Room().chests[5]->chest()->activeSelf());
    // The refused click must leave the button usable, so the chest can still be opened once there
    // are keys again.
    EXPECT_TRUE(closed.interactable());
    EXPECT_EQ(Profile::Instance()->Coins(), coins);
}

TEST_F(ChestRoomTest, TheBestPrizeGoesToTheOpeningAfterBestPrizeIndexWhicheverChest) {
    // The index counts the openings made before the prize: 4 means the fifth opening wins. It is
    // set after the room has loaded, so the room must read it when a chest opens.
    Room().bestPrizeIndex = 4;
    const PlayerSkin prize = Room().rewardSkin;
    ASSERT_NE(prize, PlayerSkin::Default);
    for (int i = 0; i < 4; ++i) {
        // The three starting keys run out before the fourth opening. The refill then leaves two
        // keys for the fifth.
        if (Keys() == 0) {
            screens.Click(*Room().get3KeyButton);
        }
        OpenNext();
    }
    EXPECT_FALSE(Profile::Instance()->OwnedSkin(prize));
    const int coins = Profile::Instance()->Coins();
    // Chest 8 is opened fifth, out of order, to show that the count of openings decides and not
    // the chest's place.
    screens.Click(*Room().chests[8]->gameObject()->GetComponent<engine::Button>());
    const ChestItemView& fifth = *Room().chests[8];
    EXPECT_TRUE(fifth.special()->activeSelf());
    EXPECT_TRUE(fifth.itemGroup()->activeSelf());
    EXPECT_TRUE(Profile::Instance()->OwnedSkin(prize));
    EXPECT_EQ(Profile::Instance()->CurrentSkin(), prize);
    EXPECT_EQ(Profile::Instance()->Coins(), coins);
}

TEST_F(ChestRoomTest, NineOpeningsAtMostThenOnlyTheWayOut) {
    for (int i = 0; i < 9; ++i) {
        // Refills fall at i = 3 and i = 6, giving three keys for each group of three openings.
        if (Keys() == 0) {
            ASSERT_TRUE(Shown(Room().get3KeyButton)) << i;
            screens.Click(*Room().get3KeyButton);
        }
        OpenNext();
    }
    EXPECT_EQ(Room().openCount, 9);
    // The keys are at zero again here, but with all nine chests open no more keys are offered.
    EXPECT_FALSE(Shown(Room().get3KeyButton));
    EXPECT_TRUE(Shown(Room().closeButton));
    screens.Click(*Room().closeButton);
    screens.Step();
    EXPECT_THAT(screens.Scenes(), ElementsAre("Gameplay", "Home"));
}

TEST_F(ChestRoomTest, TheKeyboardOpensAChestAndDropsItFromTheOrder) {
    // Nothing is selected yet, so Return must not spend a key. Each tap is followed by a step so
    // that the room can act on it.
    screens.input().TapKey(engine::Key::Return);
    screens.Step();
    EXPECT_EQ(Keys(), 3);
    screens.input().TapKey(engine::Key::Tab);
    screens.Step();
    ASSERT_EQ(Room().chestSelectedIndex, 0);
    screens.input().TapKey(engine::Key::Return);
    screens.Step();
    EXPECT_EQ(Keys(), 2);
    // The buttons and their original scales are matched by index, so both lists must lose the same
    // entry. The selection then goes back to -1, meaning none.
    EXPECT_EQ(Room().chestButtons.size(), 8u);
    EXPECT_EQ(Room().chestoriginalScales.size(), 8u);
    EXPECT_EQ(Room().chestSelectedIndex, -1);
}

TEST_F(ChestRoomTest, RemovingOutsideTheListWarnsAndChangesNothing) {
    LogCapture log;
    // Nine buttons have indices 0 to 8, so 9 is the first one outside.
    Room().RemoveButtonAtIndex(9);
    EXPECT_THAT(log.Warnings(),
                ElementsAre("Attempted to remove button at index 9, which is out of bounds."));
    EXPECT_EQ(Room().chestButtons.size(), 9u);
}

TEST(ChestRoomPrize, WithEverySkinOwnedTheBestPrizeIsAHeapOfCoins) {
    ScreenWorld screens;
    // The skins must be owned before the room loads, because it settles its best prize on entry.
    // The fixture loads the room in its constructor, so this test builds its own world.
    for (PlayerSkin skin : AssetManager::UNLOCK_SKIN_LIST) {
        Profile::Instance()->UnlockSkin(skin);
    }
    screens.Load("Gameplay");
    screens.Step(2);
    screens.Load("ChestRoom", engine::LoadSceneMode::Additive);
    const ChestRoom& room = *screens.Find<ChestRoom>();
    // Default stands here for "no skin to win"; the prize then carries coins and no item.
    EXPECT_EQ(room.rewardSkin, PlayerSkin::Default);
    EXPECT_FALSE(room.bestPrize.itemId.has_value());
    EXPECT_EQ(room.bestPrize.gem % 100, 0);
    EXPECT_GE(room.bestPrize.gem, 500);
    EXPECT_LE(room.bestPrize.gem, 1000);
    EXPECT_TRUE(room.gemsModel->activeSelf());
}

}  // namespace chest_room_test
