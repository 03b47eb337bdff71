#pragma once

namespace vonu {

// Loads that the first window waits for, made on threads of their own while the program starts:
// the font configuration (every configuration file and font cache) and the Thai word-break
// dictionary that line breaking uses. Each is made once per process and guarded by its owner, so a
// window that reaches one before its thread is done waits for it as it would have loaded it itself.
namespace StartupWarmUp {

// Fontconfig alone, no Qt: safe to start before the application object is made.
void startFonts();
// The Thai dictionary goes through Qt (a library load and its logging), which is not safe beside
// the plugin search of the application object's constructor: start it once that object exists.
// Does nothing without one.
void startThaiBreaks();
// Waits for the threads (when started); the caller then makes its first window or message.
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
