#pragma once

#include "common/ui/offeredframe.h"

class QLineEdit;
class QPushButton;

namespace vonu {

// The password panel (Frame12) "รหัสผ่านผู้มีสิทธิแก้ไข": an administrator's password, masked, to
// unlock one group of the payment panel's protected boxes.
class PasswordPanel : public OfferedFrame
{
    Q_OBJECT

public:
    explicit PasswordPanel(QWidget *parent);

    // Shows the panel centred in its parent with an empty box, the focus in it.
    void open();

    QLineEdit *password; // Text49
    QPushButton *ok;     // Command46 "OK"
    QPushButton *cancel; // Command47 "Cancel"
};

} // namespace vonu
