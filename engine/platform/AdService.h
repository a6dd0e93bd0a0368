#pragma once

#include <string>
#include <string_view>

namespace engine {

// Why the service could not start.
enum class AdInitializationError { Internal, InvalidArgument, Unknown };
// Why a unit could not be loaded.
enum class AdLoadError { NotInitialized, NoFill, InvalidArgument, Internal };
// Why a unit could not be shown.
enum class AdShowError { NotInitialized, NotReady, AlreadyShowing, InvalidArgument, Internal };
// How a viewing ended.
enum class AdShowCompletion { Completed, Skipped, Unknown };

[[nodiscard]] std::string_view NameOf(AdInitializationError error) noexcept;
[[nodiscard]] std::string_view NameOf(AdLoadError error) noexcept;
[[nodiscard]] std::string_view NameOf(AdShowError error) noexcept;
[[nodiscard]] std::string_view NameOf(AdShowCompletion completion) noexcept;

// Listeners are engine objects (components): the service holds them weakly and calls back
// only those still alive, always on the main thread, during a frame.

// Told how the service's start went.
class AdInitializationListener {
public:
    virtual ~AdInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error,
                                        const std::string& message) = 0;
};

// Told how the loading of a unit went.
class AdLoadListener {
public:
    virtual ~AdLoadListener() = default;
    virtual void OnAdLoaded(const std::string& unit) = 0;
    virtual void OnAdFailedToLoad(const std::string& unit, AdLoadError error,
                                  const std::string& message) = 0;
};

// Told how the showing of a unit went.
class AdShowListener {
public:
    virtual ~AdShowListener() = default;
    virtual void OnShowFailure(const std::string& unit, AdShowError error,
                               const std::string& message) = 0;
    virtual void OnShowStart(const std::string& unit) = 0;
    virtual void OnShowClick(const std::string& unit) = 0;
    virtual void OnShowComplete(const std::string& unit, AdShowCompletion completion) = 0;
};

// Rewarded video ads: start the service once, load a unit, then show it. Each load makes one
// ad of that unit ready; a show uses it up.
class AdService {
public:
    virtual ~AdService() = default;

    [[nodiscard]] virtual bool isInitialized() const = 0;
    [[nodiscard]] virtual bool isSupported() const = 0;
    // Starts the service; `listener` (may be null) hears how it went.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            AdInitializationListener* listener) = 0;
    // Asks for an ad of `unit`; `listener` hears when it is ready or why not.
    virtual void Load(const std::string& unit, AdLoadListener* listener) = 0;
    // Shows the ready ad of `unit` over the game; `listener` hears how the viewing went.
    virtual void Show(const std::string& unit, AdShowListener* listener) = 0;
    // Lets `realSeconds` of unscaled time pass; answers that are due reach their listeners.
    virtual void Advance(float realSeconds) { (void)realSeconds; }
};

// The service of a device without ads: nothing starts, loads and shows fail at once.
class NoAdService final : public AdService {
public:
    [[nodiscard]] bool isInitialized() const override { return false; }
    [[nodiscard]] bool isSupported() const override { return false; }
    void Initialize(const std::string& gameId, bool testMode,
                    AdInitializationListener* listener) override;
    void Load(const std::string& unit, AdLoadListener* listener) override;
    void Show(const std::string& unit, AdShowListener* listener) override;
};

}  // namespace engine
