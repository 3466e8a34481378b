#pragma once

class SceneAssembly;
class StartWindow;

// Scene assembly of the title window: its backdrop, the logo of each language, the click hint and the language
// menu (its title, a button per language and accept), whose object carries the game's one Language. Binds the
// labels the language fills; the game state holds the language.
StartWindow& LayOutStartWindow(SceneAssembly& scene);
