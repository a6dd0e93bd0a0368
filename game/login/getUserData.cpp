/*
 * Asks the backend about a uid and ip in a routine and logs what comes back. CheckOrCreateUser
 * only starts the routine; a successful body passes through HandleResponse, while a failure is
 * logged as a warning.
 */
#include "game/login/getUserData.h"

#include "engine/core/Log.h"
#include "engine/routines/Routines.h"
#include "game/account/Backend.h"

void getUserData::Awake() {
    url = account::Backend::Current().Url("/handleBaseUser");
}

void getUserData::CheckOrCreateUser(const std::string& uid, const std::string& ip) {
    engine::StartRoutine(*this, GetRequest(uid, ip));
}

// Both strings are copies, since the caller's may be gone by the time the routine resumes.
engine::Routine getUserData::GetRequest(std::string uid, std::string ip) {
    const engine::QueryPairs query = {{"uid", uid}, {"ip", ip}};
    const engine::HttpResponse response = co_await account::Backend::Current().Get(
        "/handleBaseUser", query, account::ApiKey::LoginModule);
    if (response.succeeded()) {
        HandleResponse(response.body);
    } else {
        engine::log::Warning("user lookup failed: {}", response.error);
    }
}

void getUserData::HandleResponse(const std::string& jsonResponse) {
    engine::log::Info("user lookup answered: {}", jsonResponse);
}
