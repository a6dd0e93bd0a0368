#pragma once

// Registers the chain's component types and the babies' skin models.
void RegisterChainContent();
