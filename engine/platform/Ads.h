#pragma once

#include <memory>
#include <utility>

#include "engine/platform/AdService.h"

namespace engine {

class World;

// The rewarded-ad service of the current world (one that supports no ads until one is
// installed). The world lets it see real time pass once a frame, before the frame's input.
class Ads {
public:
    // Replaces the world's service.
    template <class T>
    static T& Install(World& world, std::unique_ptr<T> service) {
        T& installed = *service;
        InstallService(world, std::move(service));
        return installed;
    }

    // The current world's service.
    [[nodiscard]] static AdService& Service();

private:
    static void InstallService(World& world, std::unique_ptr<AdService> service);
};

}  // namespace engine
