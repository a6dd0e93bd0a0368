#include "game/loop/FinishStage.h"
