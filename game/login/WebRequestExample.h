#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/routines/Routine.h"

// A diagnostic: when it starts, fetches another game's configuration and logs the answer.
class WebRequestExample : public engine::Behaviour {
public:
    template <class V>
    void Fields(V& /*v*/) {}

protected:
    void Start() override;

private:
    engine::Routine Get(std::string url);
};
