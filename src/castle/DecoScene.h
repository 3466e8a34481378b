#pragma once

class DecoMenu;
class StoryMap;

// The decoration editor's panels and the house's decorate button over the story window.
void LayOutDecoEditor(DecoMenu& deco, StoryMap& story);
