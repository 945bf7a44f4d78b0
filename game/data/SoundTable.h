#pragma once

// The sound stages of start-up, one per frame. Stand-ins until the sound
// table lands: each sets its once-only flag and registers nothing.
void initSoundStage1();
void initSoundStage2();
void initSoundStage3();
void initSoundStage4();

// Test seam: whether stage n (1 to 4) ran, and a fresh start.
bool isSoundStageDone(int stage);
void resetSoundStages();
