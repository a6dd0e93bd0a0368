#pragma once

// Registers the track component types by name, so that level templates can name them, and
// the track prefabs they copy ("Track/Road", "Track/AirLine", "Track/FinishLine",
// "Track/FinishLinePlus", "Track/Decor"). Safe to call more than once.
void RegisterTrackComponents();
