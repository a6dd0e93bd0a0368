/*
 * Runs a coroutine that awaits a backend GET inside a stepped world, and checks both the URL it
 * sends and the frame on which its answer arrives. The scripted client takes the place of the
 * network, so the test sets the answer and can inspect the request. World steps drive the
 * exchange: the request is on record after the first, and the name is filled in after the second.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/routines/Routines.h"
#include "game/account/AnswerScan.h"
#include "game/account/Backend.h"

namespace {

class Caller : public engine::Behaviour {};

// What a caller does: wait for the answer across frames, then scan it.
engine::Routine FetchName(const account::Backend& backend, std::string& name) {
    const engine::QueryPairs query = {{"user_id", "u 1"}};
    const engine::HttpResponse response =
        co_await backend.Get("/getUserDataById", query, account::ApiKey::Platform);
    // A failed request leaves this word in `name`, which tells it apart from a routine that never
    // resumed and left the string empty.
    name = response.succeeded() ? account::ExtractMessage(response.body, "name") : "failed";
}

TEST(RequestRoutine, ARoutineResumesWithTheAnswerOnALaterFrame) {
    engine::World world;
    auto client = std::make_shared<engine::ScriptedHttpClient>();
    client->ScriptAnswer("/getUserDataById", 200, R"({"name":"Runner"})");
    account::BackendSettings settings;
    settings.base_url = "https://backend.example.com";
    settings.platform_api_key = "platform-key";
    const account::Backend backend(client, settings);
    // The coroutine keeps references to this string and to the backend, so both must outlive its
    // last resumption.
    std::string name;
    engine::StartRoutine(*engine::GameObject::Create("Caller")->AddComponent<Caller>(),
                         FetchName(backend, name));
    world.Step();
    ASSERT_EQ(client->requests().size(), 1u);
    // The space in "u 1" has to arrive percent-encoded, as "u%201".
    EXPECT_EQ(client->requests()[0].url,
              "https://backend.example.com/getUserDataById?user_id=u%201");
    world.Step();
    EXPECT_EQ(name, "Runner");
}

}  // namespace
