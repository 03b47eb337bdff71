// A subsystem file that reaches up into the application shell: the layering check must refuse it.
#include "common/session.h"
#include "app/mainmenu.h"
