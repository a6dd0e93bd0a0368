#pragma once

// Leaves the level for the main menu as the only scene and uploads the progress; the scene
// changes after the current frame.
void ReturnToMainMenu();
