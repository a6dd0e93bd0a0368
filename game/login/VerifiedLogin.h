#pragma once

#include <string>
#include <string_view>

// What the game keeps once the backend accepted an access code: the code in the credential
// store, where the progress load reads it; who logged in (the uid and wallet of the backend's
// answer); and that the login succeeded. The preferences are saved before the success mark is
// set, as the login screen has always done.
void KeepVerifiedLogin(std::string_view checkAnswer, const std::string& accessCode);
