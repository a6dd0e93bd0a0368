#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// Asks the backend to look up (or create) the base user of a user id and logs the answer.
class getUserData : public engine::Behaviour {
public:
    std::string url;

    void CheckOrCreateUser(const std::string& uid, const std::string& ip);
    // Logs what the backend answered.
    void HandleResponse(const std::string& jsonResponse);

    template <class V>
    void Fields(V& v) {
        v("url", url);
    }

protected:
    void Awake() override;

private:
    engine::Routine GetRequest(std::string uid, std::string ip);
};
