#pragma once

class Language;
class StartWindow;

// Scene assembly of the title window: its backdrop, the logo of each language, the click hint and, on the
// language menu's object (which carries `language`), the language menu: its title, a button per language and
// the accept button. Binds the labels the language fills.
void LayOutStartWindow(StartWindow& window, Language& language);
