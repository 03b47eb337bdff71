// The PC/SC card library as a module the program loads on the first card read, so that start-up
// does not load pcsc-lite.
#include "cardlibrarypcsc.h"

extern "C" Q_DECL_EXPORT vonu::CardLibrary *vonu_make_card_library()
{
    return new vonu::PcscCardLibrary;
}
