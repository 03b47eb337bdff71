// The payment window sits above the contracts: its includes pass.
#include "contracts/contractterms.h"
#include "capture/idcardhandback.h"
