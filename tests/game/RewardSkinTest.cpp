// The skin reward: claiming or passing up the skin, and the next run either way.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScreenWorld.h"
#include "game/core/Profile.h"
#include "game/screens/RewardSkin.h"

namespace reward_skin_test {

class RewardSkinTest : public ::testing::Test {
protected:
    // The profile is set up before any scene loads, so the reward screen opens with the bar
    // already at 1.0. Loading it additively keeps the started run underneath, as the scene lists
    // expected after a click show.
    RewardSkinTest() {
        Profile::Instance()->SetSkinProgress(1.0f);
        screens.Load("Gameplay");
        screens.Step(2);
        screens.StartRun();
        screens.Load("RewardSkin", engine::LoadSceneMode::Additive);
    }

    // Finds the screen anew on each call and dereferences the result at once, so call it only
    // while RewardSkin is loaded.
    RewardSkin& Reward() { return *screens.Find<RewardSkin>(); }

    ScreenWorld screens;
};

TEST_F(RewardSkinTest, OffersTheSkinInProgressWithItsModel) {
    EXPECT_EQ(Reward().skinInProgress, PlayerSkin::Boxer);
    EXPECT_EQ(Reward().skinWraper->transform()->childCount(), 1u);
}

TEST_F(RewardSkinTest, ClaimingWearsTheSkinAndStartsTheNextBarAndRun) {
    screens.Click(screens.ButtonNamed("Claim"));
    const Profile& profile = *Profile::Instance();
    EXPECT_TRUE(profile.OwnedSkin(PlayerSkin::Boxer));
    EXPECT_EQ(profile.CurrentSkin(), PlayerSkin::Boxer);
    EXPECT_EQ(profile.SkinProgress(), 0.0f);
    EXPECT_EQ(profile.UnlockSkinIndex(), 1);
    // The scene change shows only after stepping. By then the reward screen is gone and Home lies
    // over Gameplay.
    screens.Step(2);
    EXPECT_EQ(screens.Scenes(), (std::vector<std::string>{"Gameplay", "Home"}));
}

TEST_F(RewardSkinTest, SkippingOnlyStartsTheNextBar) {
    screens.Click(screens.ButtonNamed("Skip"));
    const Profile& profile = *Profile::Instance();
    EXPECT_FALSE(profile.OwnedSkin(PlayerSkin::Boxer));
    EXPECT_EQ(profile.CurrentSkin(), PlayerSkin::Default);
    EXPECT_EQ(profile.SkinProgress(), 0.0f);
    // The index moves to 1 here just as after a claim, so a skipped skin is passed over although
    // it is not owned.
    EXPECT_EQ(profile.UnlockSkinIndex(), 1);
    screens.Step(2);
    EXPECT_EQ(screens.Scenes(), (std::vector<std::string>{"Gameplay", "Home"}));
}

}  // namespace reward_skin_test
