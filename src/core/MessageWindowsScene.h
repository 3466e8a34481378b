#pragma once

class DisplayWindow;
class Helpers;
class Language;
class MessageWindow;
class OutputWindow;

// Scene assembly of the three windows that carry messages over every screen. Each lays out the controls of a
// window object that has not joined the scene yet (a canvas of its own, drawn over the screens) and wires the
// references the window's component expects.

// The dialogue window: a tap area over the whole screen, the panel with the typed text and the hint (which the
// language fills), and the speaker's frame with face and name.
void LayOutDisplayWindow(DisplayWindow& window, Language& language);
// The message window: a small panel with one text at the top of the screen.
void LayOutMessageWindow(MessageWindow& window);
// The notice window: the notice text and its rest, shown and leaving places; it moves through `helper`.
void LayOutOutputWindow(OutputWindow& window, Helpers& helper);
