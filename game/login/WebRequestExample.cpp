/*
 * Sends one request when the component starts and logs the answer or the error; nothing is kept or
 * passed on. Start builds the whole address and runs Get as a routine of this component, so it
 * returns without waiting for the backend.
 */
#include "game/login/WebRequestExample.h"

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/routines/Routines.h"
#include "game/account/Backend.h"

void WebRequestExample::Start() {
    const account::Backend& backend = account::Backend::Current();
    engine::StartRoutine(*this, Get(backend.Url("/getGameData") +
                                    engine::QueryString({{"game_name", "game_kesh_torvo"}})));
}

// Takes the string by value because the routine lives on after Start's temporary is gone.
engine::Routine WebRequestExample::Get(std::string url) {
    engine::HttpRequest request;
    request.url = std::move(url);
    const engine::HttpResponse response =
        co_await account::Backend::Current().Send(std::move(request), account::ApiKey::LoginModule);
    if (response.outcome == engine::HttpOutcome::ConnectionError ||
        response.outcome == engine::HttpOutcome::ProtocolError) {
        engine::log::Warning("Error:{}", response.error);
    } else {
        engine::log::Info("Received: {}", response.body);
    }
}
