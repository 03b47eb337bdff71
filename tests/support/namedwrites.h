#pragma once

#include "common/sqlquery.h"

// Every test program stops at once (qFatal) at a write that commits without a name while an
// action runs (UnnamedWrites): a window's write that would not be said as stored fails whichever
// test makes it. A test that makes such a write on purpose holds an UnnamedWritesAllowed meanwhile.
class UnnamedWritesAllowed
{
public:
    UnnamedWritesAllowed() : m_before(vonu::UnnamedWrites::setCheck({})) {}
    ~UnnamedWritesAllowed() { vonu::UnnamedWrites::setCheck(m_before); }
    UnnamedWritesAllowed(const UnnamedWritesAllowed &) = delete;
    UnnamedWritesAllowed &operator=(const UnnamedWritesAllowed &) = delete;

private:
    vonu::UnnamedWrites::Check m_before;
};
