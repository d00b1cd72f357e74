// The host library's own threads. A task runs on an idle thread, or on a new one when none is
// idle; a thread idle for a while ends. Nothing ever waits for a thread: one blocked in a hung
// player keeps running until the player answers or the process ends. Each thread holds a
// reference on this module and lets go of it as it ends (FreeLibraryAndExitThread), so a host
// that unloads the library while a call is blocked leaves it loaded instead of pulling the
// code from under that thread.
#pragma once

namespace lyrobe_host {

using Task = void (*)(void* argument);

// Runs task(argument) on a thread of the pool; false when no thread could be had (then the
// task does not run).
bool RunOnPool(Task task, void* argument);

// True on a machine with more than one processor (where a short spin can beat a sleep).
bool SeveralProcessors();

}  // namespace lyrobe_host
