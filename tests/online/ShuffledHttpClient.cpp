/*
 * Start gives each request a random number of polls to live, Poll counts them down and End decides
 * how each due one finishes. All draws come from one seeded generator, so the same calls in the
 * same order replay the same run.
 */
#include "ShuffledHttpClient.h"

#include <algorithm>
#include <utility>

#include "engine/fields/JsonFields.h"
#include "game/account/GameData.h"

void ShuffledHttpClient::Start(engine::HttpRequest request,
                               std::shared_ptr<engine::HttpExchange> exchange) {
    // Both bounds are included, so maxPolls must be at least 1 and a request outlives at least the
    // call that started it.
    std::uniform_int_distribution<int> polls(1, maxPolls);
    pending_.push_back({polls(random_), std::move(request), std::move(exchange)});
}

void ShuffledHttpClient::Poll() {
    std::vector<Pending> due;
    std::vector<Pending> waiting;
    for (Pending& pending : pending_) {
        (--pending.pollsLeft <= 0 ? due : waiting).push_back(std::move(pending));
    }
    pending_ = std::move(waiting);
    std::shuffle(due.begin(), due.end(), random_);
    for (Pending& pending : due) {
        End(pending);
    }
}

void ShuffledHttpClient::End(Pending& pending) {
    std::bernoulli_distribution fails(failureRate);
    std::bernoulli_distribution reachedBackend(0.5);
    const bool failed = fails(random_);
    const bool upload = pending.request.url.ends_with("/updateUserGameData");
    account::RequestPayload payload;
    const bool readable = engine::FromJson(pending.request.body, payload).ok();
    // The second draw is made only for a failed upload. At a failure rate of 0.3, about 15 in 100
    // readable uploads are stored although the game sees an error.
    if (upload && readable && (!failed || reachedBackend(random_))) {
        stored.push_back(payload.game_data.bramo_ingame_points);
    }
    engine::HttpResponse& response = pending.exchange->response;
    if (failed) {
        response.outcome = engine::HttpOutcome::ConnectionError;
        response.error = "the network dropped the request";
        return;
    }
    response.outcome = engine::HttpOutcome::Success;
    response.status = 200;
    if (upload) {
        acknowledged.push_back(payload.game_data.bramo_ingame_points);
        response.body = R"({"success":true,"msg":"Game data updated"})";
    } else {
        response.body = R"({"success":true,"userGameData":{"gamedata":{"bramo_ingame_points":0,)"
                        R"("bramo_current_level":1}}})";
    }
}
