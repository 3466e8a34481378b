#pragma once

class SceneAssembly;

// Scene assembly of the pop-ups over every screen, each hidden until it pops up and wired to the game state
// or the shared helper: the gold and gem gain, the item gain, the stat-increase panel and the new-hero panel,
// with their frame animations.
void LayOutPopUps(SceneAssembly& scene);
// The full-screen fader over everything, clear until a fade.
void LayOutScreenFader(SceneAssembly& scene);
