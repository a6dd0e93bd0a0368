/*
 * Init and OnHit each throw a std::logic_error that names the method called.
 */
#include "game/elements/Obstacle.h"

#include <stdexcept>

void Obstacle::Init() {
    throw std::logic_error("Obstacle.Init is not implemented");
}

void Obstacle::OnHit(engine::GameObject& /*collider*/) {
    throw std::logic_error("Obstacle.OnHit is not implemented");
}
