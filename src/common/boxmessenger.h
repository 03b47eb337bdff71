#pragma once

#include "messenger.h"

namespace vonu {

// Shows messages in modal QMessageBox windows.
class BoxMessenger : public Messenger
{
public:
    Answer show(const Message &message) override;
};

} // namespace vonu
