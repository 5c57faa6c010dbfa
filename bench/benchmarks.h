#pragma once

// Each measures and reports some rows of the table, and throws Error when it cannot.
namespace qv::bench {

void battleFrames();
void battleScaling();
void screenDrawCalls();
void launchTime();
void windowCosts();
void vexnumArithmetic();
void fastForward();
void simulatedPlay();
void footprint();

} // namespace qv::bench
