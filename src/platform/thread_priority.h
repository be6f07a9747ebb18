// Threads that do work nobody waits for (memory handed back after a frame)
// run below the threads that draw, so that on a machine of one processor
// they take the time the drawing leaves.
#pragma once

// Lowers the calling thread's scheduling priority by ten steps of niceness
// (to the lowest at most); nothing where the system refuses.
void vLowerThisThreadsPriority();
