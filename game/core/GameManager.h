#pragma once

#include "game/core/Singleton.h"

// An empty service: creating it and initialising it do nothing.
class GameManager : public Singleton<GameManager> {
public:
    void Init() {}
};
