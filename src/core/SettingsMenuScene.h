#pragma once

class Language;
class SaveLoad;
class SceneObject;
class SettingsMenu;

// Scene assembly of the settings panel on the castle's settings object: the holdings and profile header, the
// settings rows, the account and save buttons, the profile-picture chooser and the log-out confirmation.
SettingsMenu& LayOutSettingsMenu(SceneObject& panel, SaveLoad& sl, Language& language);
