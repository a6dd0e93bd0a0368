/*
 * Gives the ad enums fixed upper-case names and supplies the ad service that turns down each
 * request. The NameOf overloads return from their named cases and let one enumerator break out to
 * the final return, so a value outside the enum gets that enumerator's text. NoAdService keeps no
 * state and answers through the listener with a failure before the call returns.
 */
#include "engine/platform/AdService.h"

namespace engine {

namespace {
constexpr const char* kUnsupported = "Ads are not supported on this device";
}  // namespace

std::string_view NameOf(AdInitializationError error) noexcept {
    switch (error) {
        case AdInitializationError::Internal:
            return "INTERNAL_ERROR";
        case AdInitializationError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdInitializationError::Unknown:
            break;
    }
    return "UNKNOWN";
}

std::string_view NameOf(AdLoadError error) noexcept {
    switch (error) {
        case AdLoadError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdLoadError::NoFill:
            return "NO_FILL";
        case AdLoadError::InvalidArgument:
            return "INVALID_ARGUMENT";
        // AdLoadError has no Unknown, so a value outside the enum reads as INTERNAL_ERROR, while
        // the initialization and completion overloads fall back to UNKNOWN.
        case AdLoadError::Internal:
            break;
    }
    return "INTERNAL_ERROR";
}

std::string_view NameOf(AdShowError error) noexcept {
    switch (error) {
        case AdShowError::NotInitialized:
            return "NOT_INITIALIZED";
        case AdShowError::NotReady:
            return "NOT_READY";
        case AdShowError::AlreadyShowing:
            return "ALREADY_SHOWING";
        case AdShowError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case AdShowError::Internal:
            break;
    }
    return "INTERNAL_ERROR";
}

std::string_view NameOf(AdShowCompletion completion) noexcept {
    switch (completion) {
        case AdShowCompletion::Completed:
            return "COMPLETED";
        case AdShowCompletion::Skipped:
            return "SKIPPED";
        case AdShowCompletion::Unknown:
            break;
    }
    return "UNKNOWN";
}

void NoAdService::Initialize(const std::string&, bool, AdInitializationListener* listener) {
    // A null listener is allowed; the answer is then dropped.
    if (listener)
        listener->OnInitializationFailed(AdInitializationError::Internal, kUnsupported);
}

// NotInitialized matches isInitialized(), which stays false even after Initialize, so repeating a
// load cannot change the answer.
void NoAdService::Load(const std::string& unit, AdLoadListener* listener) {
    if (listener)
        listener->OnAdFailedToLoad(unit, AdLoadError::NotInitialized, kUnsupported);
}

void NoAdService::Show(const std::string& unit, AdShowListener* listener) {
    if (listener)
        listener->OnShowFailure(unit, AdShowError::NotInitialized, kUnsupported);
}

}  // namespace engine
