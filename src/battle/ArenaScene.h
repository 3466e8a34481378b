#pragma once

class CampaignWindow;
class GenericWindow;
class Language;
class SceneAssembly;
class SceneObject;

// Scene assembly of the auto-battle arena: the level choice, the hero choice, the arena and the result.
CampaignWindow& LayOutCampaignWindow(SceneAssembly& scene);
// The castle's way into the arena: a button that opens the castle's fifth window.
void LayOutArenaEntrance(SceneObject& castle, GenericWindow& castleWindow, Language& language);
