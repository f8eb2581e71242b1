// QuitSignals: SIGTERM, SIGINT and SIGHUP end a run as closing the window does. The handler
// only notes the signal; the run loop sees it at the end of the frame, stops, and the engine
// quits (the quit notice, the save of the stored settings). A signal that the program was
// started with ignored (nohup) stays ignored, and a second one of a kind ends the program at once.
#pragma once

/// Installs the handlers; call once at the start of the program.
void CatchQuitSignals();
/// The signal that asked the run to end, 0 while none has.
int QuitSignal();
