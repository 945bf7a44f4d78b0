#pragma once

#include <string>

#include "framework/EntityInfo.h"

// The entities the data init registers in code, beside the atlas catalogue:
// whole textures cut into equal frames, and the board picture entities' twins
// on other textures.

// `frames` equal vertical strips of the texture, left to right, each the full
// height; frames must be at least 1. The texture's size stays unset.
Corvale::AnimationInfo createAnimationInfo(const std::string& texture, int frames);
// An entity with one animation "Static" of one frame covering the texture.
void addStaticEntity(const std::string& name, const std::string& texture);
// The same, named by its texture.
void addStaticEntity(const std::string& texture);
// Registers them all; after the atlas catalogue, whose entities the twins copy.
void addEntity();
