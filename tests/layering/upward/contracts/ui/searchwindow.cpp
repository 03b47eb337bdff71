// A contract window that reaches into the payment window's folder, above its own: refused.
#include "customers/ui/customerwindow.h"
#include "payments/ui/cardpoll.h"
