/*
 * Answers requests for a game's configuration and for base users out of the storage in the shared
 * context, and writes a game's version there. Request fields are checked first, so bad input gets
 * an error reply before the storage is asked. The class holds only a reference to the context,
 * which must outlive it.
 */
#include "server/Games.h"

namespace server {

Reply Games::GameData(const Json& query) {
    const std::string game = StringField(query, "game_name");
    if (game.empty()) {
        return Error(400, "Missing field game_name");
    }
    const std::optional<GameRecord> record = context_.storage.GameRecordOf(game);
    if (!record) {
        return Error(404, "Game not found");
    }
    Json data = Json::object();
    data["admin_flags"] =
        Json{{"version", record->version}, {"updateStatus", record->updateStatus}};
    data["game_configurations"] = Json{{"countdown_timer_seconds", record->countdownTimerSeconds},
                                       {"maze_size", record->mazeSize},
                                       {"reward_on_complete", record->rewardOnComplete}};
    Reply reply;
    reply.body["success"] = true;
    reply.body["data"] = std::move(data);
    return reply;
}

Reply Games::HandleBaseUser(const Json& query, const Caller& caller) {
    const std::string uid = StringField(query, "uid");
    // An overlong uid gets the same answer as a missing one.
    if (uid.empty() || uid.size() > 128) {
        return Error(400, "Missing field uid");
    }
    std::string ip = StringField(query, "ip");
    if (ip.empty()) {
        ip = caller.address;
    }
    // The address, from the query or else the caller, is cut to 64 characters before it is stored.
    const bool created = context_.storage.EnsureBaseUser(uid, ip.substr(0, 64), context_.clock());
    Reply reply;
    reply.body["success"] = true;
    reply.body["created"] = created;
    reply.body["uid"] = uid;
    return reply;
}

void Games::SetVersion(std::string_view game, std::string_view version, bool updateStatus) {
    // Starting from the stored record keeps its timer, maze size and reward; an unknown game
    // starts from the defaults.
    GameRecord record = context_.storage.GameRecordOf(game).value_or(GameRecord{});
    record.game = std::string(game);
    record.version = std::string(version);
    record.updateStatus = updateStatus;
    context_.storage.PutGameRecord(record);
}

}  // namespace server
