/*
 * Joins two environment settings into the store page address.
 */
#include "game/screens/StorePage.h"

#include <cstdlib>

namespace store_page {

namespace {

// An empty variable counts as unset, so the fallback still applies.
std::string Setting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : fallback;
}

}  // namespace

std::string Address() {
    return Setting("BRAMO_STORE_PAGE_URL", kDefaultPageUrl) +
           Setting("BRAMO_APPLICATION_ID", kDefaultApplicationId);
}

}  // namespace store_page
