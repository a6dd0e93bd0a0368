#pragma once

#include "server/Accounts.h"
#include "server/Games.h"
#include "server/Points.h"
#include "server/ServerOptions.h"

namespace httplib {
class Server;
}

namespace server {

struct Services {
    Accounts& accounts;
    Points& points;
    Games& games;
    Storage& storage;
};

// Every endpoint of the wire protocol on `http`: each checks its API key, reads its body
// (JSON or form, within the limits) or query, and answers JSON. Bad requests get a JSON
// error and change nothing; unknown paths a 404; a failure inside a plain 500.
void InstallRoutes(httplib::Server& http, Services services, const ServerOptions& options);

}  // namespace server
