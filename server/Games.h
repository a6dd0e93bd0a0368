#pragma once

#include "server/Context.h"

namespace server {

// Per-game records: the version record with the configuration, and the base users.
class Games {
public:
    explicit Games(Context& context) : context_(context) {}

    Reply GameData(const Json& query);
    Reply HandleBaseUser(const Json& query, const Caller& caller);

    void SetVersion(std::string_view game, std::string_view version, bool updateStatus);

private:
    Context& context_;
};

}  // namespace server
