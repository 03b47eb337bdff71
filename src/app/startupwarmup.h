#pragma once

namespace vonu {

// Loads that the first window waits for, made on threads of their own while the application
// object is made and the settings and databases are read: the font configuration (every
// configuration file and font cache) and the Thai word-break dictionary that line breaking uses.
// Each is made once per process and guarded by its owner, so a window that reaches one before
// its thread is done waits for it as it would have loaded it itself. Nothing here may look for
// plugins: the application object does that while these run, under its own locks.
namespace StartupWarmUp {

void start();
// Waits for the threads (when started); the caller then makes its first window.
void finish();

// Waits for the threads when start-up ends on any path.
struct Guard
{
    Guard() = default;
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
    ~Guard() { finish(); }
};

} // namespace StartupWarmUp
} // namespace vonu
