#pragma once

#include "game/loop/IdleState.h"

// A state without actions of its own; not registered by the game.
class ResumeState final : public IdleState {};
