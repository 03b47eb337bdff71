#pragma once

#include "failure.h"

namespace vonu {

// An action stored its write and then failed in what followed (reading it back, refreshing a
// view, printing): the write stands, and the message (storedNotShownText) is the action's one
// message. Never a reason to run the action again.
class StoredNotShown : public Failure
{
public:
    using Failure::Failure;
};

} // namespace vonu
