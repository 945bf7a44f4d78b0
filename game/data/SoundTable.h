#pragma once

// The sound table: the game's effect ids with their files, registered with the
// audio engine in four stages that the first scene runs on four frames. Each
// stage works once.
void initSoundStage1();
void initSoundStage2();
void initSoundStage3();
void initSoundStage4();

// The effect and music switches from the player record; the carrier build
// takes both from the host's setting and writes them back into the record.
void initSoundFromRecord();

// Test seam: whether stage n (1 to 4) ran, and a fresh start.
bool isSoundStageDone(int stage);
void resetSoundStages();
