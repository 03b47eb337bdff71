#pragma once

#include "common/failure.h"

namespace vonu::report {

// A formula, formula value or report definition that cannot be read. The message names the text
// and where reading stopped; it reaches the window that printed.
class ReportError : public Failure
{
public:
    using Failure::Failure;
};

} // namespace vonu::report
