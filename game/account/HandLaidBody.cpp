/*
 * Builds small JSON request bodies as text, so that the order of the calls fixes the order of the
 * keys. Each body function starts with an opening brace, appends its pairs through one helper and
 * adds the closing brace. The helper takes values as finished JSON, so strings go through
 * JsonString first and numbers through std::to_string.
 */
#include "game/account/HandLaidBody.h"

#include <cstdio>

namespace account {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char raw : text) {
        switch (raw) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(raw) < 0x20) {
                    // The escape takes six characters and a terminator, so eight bytes are enough.
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(raw)));
                    out += escaped;
                } else {
                    out += raw;
                }
        }
    }
    return out + "\"";
}

namespace {

// Appends `"key":value` after a separator when the object already holds a pair.
void Pair(std::string& out, std::string_view key, std::string_view value,
          std::string_view afterColon = "", std::string_view afterComma = "") {
    // A size of 1 means that only the opening brace is there, so the first pair gets no comma. A
    // body that started with more than one character would get a stray one.
    if (out.size() > 1) {
        out += ',';
        out += afterComma;
    }
    out += JsonString(key);
    out += ':';
    out += afterColon;
    out += value;
}

}  // namespace

std::string LayOut(const RewardBody& body) {
    std::string out = "{";
    Pair(out, "uid", JsonString(body.uid));
    // Passed without JsonString, so the number stands bare: "qor_gold_claimed":1.
    Pair(out, "qor_gold_claimed", std::to_string(body.qor_gold_claimed));
    Pair(out, "ip_address", JsonString(body.ip_address));
    Pair(out, "sub_event", JsonString(body.sub_event));
    Pair(out, "type", JsonString(body.type));
    Pair(out, "game_name", JsonString(body.game_name));
    Pair(out, "comment", JsonString(body.comment));
    return out + "}";
}

std::string EmailBody(std::string_view email) {
    std::string out = "{";
    Pair(out, "email", JsonString(email));
    return out + "}";
}

std::string EmailAndCodeBody(std::string_view email, std::string_view code,
                             std::string_view ipAddress, std::string_view gameName) {
    std::string out = "{";
    Pair(out, "email", JsonString(email));
    Pair(out, "code", JsonString(code));
    Pair(out, "ip_address", JsonString(ipAddress));
    Pair(out, "game_name", JsonString(gameName));
    return out + "}";
}

std::string RegistrationBody(std::string_view email, std::string_view verificationCode,
                             std::string_view gameName, std::string_view event,
                             std::string_view subevent) {
    std::string out = "{";
    // The blank meant to follow a comma has no effect on this first pair, since no comma comes
    // before it.
    Pair(out, "email", JsonString(email), " ", " ");
    Pair(out, "verification_code", JsonString(verificationCode), " ", " ");
    // The empty argument keeps the colon tight for this key alone: "game_name":"g", "event": "e".
    Pair(out, "game_name", JsonString(gameName), "", " ");
    Pair(out, "event", JsonString(event), " ", " ");
    Pair(out, "subevent", JsonString(subevent), " ", " ");
    return out + "}";
}

}  // namespace account
