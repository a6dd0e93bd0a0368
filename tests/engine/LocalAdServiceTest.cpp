/*
 * Runs the local ad service in simulated time and checks which answers its listeners get, and
 * when. The fixture installs a service with short, fixed delays into a world, and a listener
 * component writes each answer down as a line of text. Tests make requests, step the world in
 * frames of 0.1 seconds to let the delays pass, and compare the lines in order of arrival.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Ads.h"
#include "engine/platform/LocalAdService.h"

namespace engine::local_ad_service_test {

using ::testing::ElementsAre;

// Writes down every answer it hears, one line each.
class AdEar : public Behaviour,
              public AdInitializationListener,
              public AdLoadListener,
              public AdShowListener {
public:
    std::vector<std::string> heard;

    void OnInitializationComplete() override { heard.push_back("started"); }
    // The message text is ignored here and in the other failure answers, so tests depend on the
    // error code and not on its wording.
    void OnInitializationFailed(AdInitializationError error, const std::string&) override {
        heard.push_back("start failed " + std::string(NameOf(error)));
    }
    void OnAdLoaded(const std::string& unit) override { heard.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, AdLoadError error, const std::string&) override {
        heard.push_back("load failed " + unit + " " + std::string(NameOf(error)));
    }
    void OnShowFailure(const std::string& unit, AdShowError error, const std::string&) override {
        heard.push_back("show failed " + unit + " " + std::string(NameOf(error)));
    }
    void OnShowStart(const std::string& unit) override { heard.push_back("show start " + unit); }
    void OnShowClick(const std::string& unit) override { heard.push_back("click " + unit); }
    void OnShowComplete(const std::string& unit, AdShowCompletion completion) override {
        heard.push_back("complete " + unit + " " + std::string(NameOf(completion)));
    }
};

class LocalAdServiceTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    // Install takes the service over and hands back a reference to it. The world has to be
    // declared before the other two members, since the service is installed into it and the
    // listener's object is created in it.
    LocalAdServiceTest()
        : ads(Ads::Install(
              world, std::make_unique<LocalAdService>(LocalAdSettings{.initializeSeconds = 0.2f,
                                                                      .loadSeconds = 0.5f,
                                                                      .failLoads = false,
                                                                      .adSeconds = 3.0f,
                                                                      .skipAfterSeconds = 1.0f}))),
          ear(GameObject::Create("ear")->AddComponent<AdEar>()) {}

    void Run(float seconds) {
        // The small slack keeps rounding in the summed t from adding a frame: Run(0.2f) steps at t
        // = 0 and 0.1 and stops at 0.2.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kFrame)
            world.Step(kFrame);
    }
    // Starts the service and loads `unit`, then forgets what was heard.
    void Ready(const std::string& unit) {
        ads.Initialize("game", true, ear);
        ads.Load(unit, ear);
        // Long enough for both delays in a row: 0.2 to start and 0.5 to load make 0.7 seconds.
        Run(1.0f);
        ear->heard.clear();
    }

    World world;
    LocalAdService& ads;
    AdEar* ear;
};

TEST_F(LocalAdServiceTest, AnswersArriveAfterTheirLatencyInOrder) {
    EXPECT_FALSE(ads.isInitialized());
    ads.Initialize("game", true, ear);
    // Asked while the service starts: it waits for the start, then its own latency.
    ads.Load("Rewarded", ear);
    Run(0.2f);
    EXPECT_THAT(ear->heard, ElementsAre("started"));
    EXPECT_TRUE(ads.isInitialized());
    EXPECT_TRUE(ads.testMode());
    // Now at 0.6 seconds; the load is due at 0.2 + 0.5 = 0.7, one frame later.
    Run(0.4f);
    EXPECT_THAT(ear->heard, ElementsAre("started"));
    Run(0.1f);
    EXPECT_THAT(ear->heard, ElementsAre("started", "loaded Rewarded"));
}

TEST_F(LocalAdServiceTest, RequestsThatCannotBeServedFail) {
    ads.Load("Rewarded", ear);
    ads.Show("Rewarded", ear);
    ads.Initialize("", false, ear);
    Run(0.3f);
    EXPECT_THAT(ear->heard, ElementsAre("load failed Rewarded NOT_INITIALIZED",
                                        "show failed Rewarded NOT_INITIALIZED",
                                        "start failed INVALID_ARGUMENT"));
    ear->heard.clear();
    // A failed start does not bar a later one: the same service now starts and loads normally.
    Ready("Rewarded");
    ads.Show("Other", ear);
    Run(kFrame);
    EXPECT_THAT(ear->heard, ElementsAre("show failed Other NOT_READY"));
}

TEST_F(LocalAdServiceTest, LoadsFailWhenSetTo) {
    LocalAdService& failing =
        Ads::Install(world, std::make_unique<LocalAdService>(LocalAdSettings{.failLoads = true}));
    // With no listener given the start goes unreported, so the load's failure is the one line
    // heard.
    failing.Initialize("game", false, nullptr);
    failing.Load("Rewarded", ear);
    Run(2.0f);
    EXPECT_THAT(ear->heard, ElementsAre("load failed Rewarded NO_FILL"));
}

TEST_F(LocalAdServiceTest, AViewingPlaysThroughAndClosesComplete) {
    Ready("Rewarded");
    ads.Show("Rewarded", ear);
    Run(kFrame);
    ASSERT_NE(ads.viewing(), nullptr);
    EXPECT_THAT(ear->heard, ElementsAre("show start Rewarded"));
    EXPECT_FALSE(ads.Close());
    ads.Click();
    // Thirty frames have now run since Show, nominally the ad's full 3 seconds, yet the countdown
    // still reads 1. Sums of 0.1f are not exact, and the further frame below puts the end beyond
    // doubt.
    Run(2.9f);
    EXPECT_EQ(ads.viewing()->secondsLeft(), 1);
    EXPECT_FALSE(ads.viewing()->canSkip() && ads.viewing()->canClose());
    Run(kFrame);
    EXPECT_TRUE(ads.viewing()->canClose());
    EXPECT_FALSE(ads.viewing()->canSkip());
    EXPECT_FALSE(ads.Skip());
    EXPECT_TRUE(ads.Close());
    EXPECT_EQ(ads.viewing(), nullptr);
    Run(kFrame);
    EXPECT_THAT(ear->heard, ElementsAre("show start Rewarded", "click Rewarded",
                                        "complete Rewarded COMPLETED"));
    // The ad was used up.
    ear->heard.clear();
    ads.Show("Rewarded", ear);
    Run(kFrame);
    EXPECT_THAT(ear->heard, ElementsAre("show failed Rewarded NOT_READY"));
}

TEST_F(LocalAdServiceTest, SkipIsOfferedAfterItsDelayAndEndsSkipped) {
    Ready("Rewarded");
    ads.Show("Rewarded", ear);
    Run(0.5f);
    EXPECT_FALSE(ads.Skip());
    Run(0.5f);
    EXPECT_TRUE(ads.Skip());
    Run(kFrame);
    EXPECT_THAT(ear->heard, ElementsAre("show start Rewarded", "complete Rewarded SKIPPED"));
}

TEST_F(LocalAdServiceTest, OneAdAtATime) {
    Ready("A");
    ads.Load("B", ear);
    Run(1.0f);
    ads.Show("A", ear);
    // B is loaded and ready, so the refusal comes from A being on screen, not from a missing ad.
    ads.Show("B", ear);
    Run(kFrame);
    EXPECT_THAT(ear->heard,
                ElementsAre("loaded B", "show start A", "show failed B ALREADY_SHOWING"));
}

TEST_F(LocalAdServiceTest, AnswersForADestroyedListenerReachNoOne) {
    ads.Initialize("game", true, ear);
    ads.Load("Rewarded", ear);
    // The object goes at the end of the first frame, before the start answer is due at 0.2
    // seconds. From then on ear points at a destroyed component, so the check below asks the
    // service instead.
    world.Destroy(ear->gameObject());
    Run(1.0f);
    EXPECT_TRUE(ads.isInitialized());
}

TEST(AdsTest, AWorldWithoutAServiceHasNoAds) {
    World world;
    AdEar* ear = GameObject::Create("ear")->AddComponent<AdEar>();
    EXPECT_FALSE(Ads::Service().isSupported());
    // Answered inside the call: no step follows before the failure is read.
    Ads::Service().Load("Rewarded", ear);
    EXPECT_THAT(ear->heard, ElementsAre("load failed Rewarded NOT_INITIALIZED"));
}

}  // namespace engine::local_ad_service_test
