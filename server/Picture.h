#pragma once

#include <string>
#include <string_view>

namespace server {

// A user's profile picture: a mirrored 5 x 5 pattern in a colour drawn from the user id, as a
// PNG file of 80 x 80 pixels. The same id always gives the same picture.
[[nodiscard]] std::string ProfilePicturePng(std::string_view uid);

}  // namespace server
