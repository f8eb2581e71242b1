#include "QuitSignals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t g_quitSignal = 0;

void NoteQuitSignal(int signal) { g_quitSignal = signal; }

void Catch(int signal) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = NoteQuitSignal;
    sigemptyset(&action.sa_mask);
    // The handler is used once; the next signal of the kind has its default effect.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void CatchQuitSignals() {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) Catch(signal);
}

int QuitSignal() { return g_quitSignal; }
