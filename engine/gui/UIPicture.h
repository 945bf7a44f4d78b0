#pragma once

#include <string>

#include "engine/gui/UIWidget.h"

namespace engine {

class Sprite;

// Shows a file's picture or a cached frame in `sprite`. An empty name clears
// the sprite; a missing frame (logged by the frame cache) leaves it as it was
// and answers false; a missing file shows the placeholder picture.
bool loadWidgetPicture(Sprite* sprite, const std::string& name, TextureResType type);

// An empty sprite of a widget's: anchor (0.5, 0.5), colour and opacity from the widget.
Sprite* createWidgetSprite();

// A widget's leaf look: colour and opacity pass from the widget to `renderer`
// and on to its children.
void cascadeLook(Node* widget, Node* renderer);

}  // namespace engine
