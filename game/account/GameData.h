/*
 * Holds plain records of a player's progress and the request payloads that wrap them, in two sets:
 * a full one in account and a smaller one in account::login. Each record passes its members, with
 * their key names, to a visitor through Fields. A payload owns its progress record by value and
 * passes it on as one nested value.
 */
#pragma once

#include <cstdint>
#include <string>

namespace account {

// One player's progress in this game, as sent to and read from the backend.
struct GameData {
    std::int32_t bramo_ingame_points = 0;
    std::int32_t bramo_current_level = 0;
    std::int32_t bramo_ingame_keys = 0;
    std::int32_t bramo_character_unlocked = 0;
    // The one fractional value in the record, so a visitor has to accept float beside 32-bit
    // integers.
    float bramo_character_progress = 0.0f;
    std::int32_t bramo_unlock_skin_index = 0;
    std::int32_t bramo_exit = 0;
    std::int32_t bramo_level_unlocked = 0;
    std::int32_t bramo_current_version = 0;

    // The visitor gets each member as a modifiable lvalue, so the same method can serve to write a
    // record out or to fill it in. The keys are separate literals: renaming a member leaves its
    // key alone, and a member added without a line here stays invisible to visitors.
    template <class V>
    void Fields(V& v) {
        v("bramo_ingame_points", bramo_ingame_points);
        v("bramo_current_level", bramo_current_level);
        v("bramo_ingame_keys", bramo_ingame_keys);
        v("bramo_character_unlocked", bramo_character_unlocked);
        v("bramo_character_progress", bramo_character_progress);
        v("bramo_unlock_skin_index", bramo_unlock_skin_index);
        v("bramo_exit", bramo_exit);
        v("bramo_level_unlocked", bramo_level_unlocked);
        v("bramo_current_version", bramo_current_version);
    }
};

// Body of the progress and ad-reward requests.
struct RequestPayload {
    std::string email;
    std::string uid;
    std::int32_t qor_gold_claimed = 0;
    std::string sub_event;
    std::string type;
    std::string comment;
    std::string address;
    std::string game_name;
    std::string code;
    std::string ip_address;
    // Held by value, so a payload whose progress was not filled in still carries a complete record
    // of zeros.
    GameData game_data;

    template <class V>
    void Fields(V& v) {
        v("email", email);
        v("uid", uid);
        v("qor_gold_claimed", qor_gold_claimed);
        v("sub_event", sub_event);
        v("type", type);
        v("comment", comment);
        v("address", address);
        v("game_name", game_name);
        v("code", code);
        v("ip_address", ip_address);
        v("game_data", game_data);
    }
};

// The login screen's own pair: the same progress without the level-unlocked field, and a
// payload that names the user by e-mail, user id or the typed address.
namespace login {

// Inside login this name hides account::GameData, so the payload below nests this type. The two
// structs are unrelated and do not convert into each other.
struct GameData {
    std::int32_t bramo_ingame_points = 0;
    std::int32_t bramo_current_level = 0;
    std::int32_t bramo_ingame_keys = 0;
    std::int32_t bramo_character_unlocked = 0;
    float bramo_character_progress = 0.0f;
    std::int32_t bramo_unlock_skin_index = 0;
    std::int32_t bramo_exit = 0;
    std::int32_t bramo_current_version = 0;

    // Repeats the keys of the outer record by hand; a key added there does not appear here by
    // itself.
    template <class V>
    void Fields(V& v) {
        v("bramo_ingame_points", bramo_ingame_points);
        v("bramo_current_level", bramo_current_level);
        v("bramo_ingame_keys", bramo_ingame_keys);
        v("bramo_character_unlocked", bramo_character_unlocked);
        v("bramo_character_progress", bramo_character_progress);
        v("bramo_unlock_skin_index", bramo_unlock_skin_index);
        v("bramo_exit", bramo_exit);
        v("bramo_current_version", bramo_current_version);
    }
};

// The claim fields qor_gold_claimed, sub_event, type and comment are not members here, so a
// visitor does not see them at all, rather than seeing them empty or zero.
struct RequestPayload {
    std::string email;
    std::string uid;
    std::string address;
    std::string game_name;
    std::string code;
    std::string ip_address;
    GameData game_data;

    template <class V>
    void Fields(V& v) {
        v("email", email);
        v("uid", uid);
        v("address", address);
        v("game_name", game_name);
        v("code", code);
        v("ip_address", ip_address);
        v("game_data", game_data);
    }
};

}  // namespace login
}  // namespace account
