#pragma once

#include <string>

// Where the game's page in the app store is: a settings value, read from the environment,
// with the defaults below.
namespace store_page {

// BRAMO_STORE_PAGE_URL: the page address up to the application identifier.
inline constexpr const char* kDefaultPageUrl = "https://play.google.com/store/apps/details?id=";
// BRAMO_APPLICATION_ID: the application identifier.
inline constexpr const char* kDefaultApplicationId = "com.bramo.runner";

// The page address followed by the application identifier.
[[nodiscard]] std::string Address();

}  // namespace store_page
