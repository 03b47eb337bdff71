#pragma once

#include "capture/picturetarget.h"

#include <QPointer>

namespace vonu {

class CustomerWindow;

// The customer window's side of a scan or a webcam snapshot: remembers which customer asked, so
// the picture lands in that customer's slot. While the window still shows that customer, the
// slot's boxes take it (stored with the row, like any change); otherwise it is written straight
// into that customer's row, never into the customer shown now.
class CustomerPictureRequest : public PictureTarget
{
public:
    // One request for each capture window (each of them works for the last one who asked).
    static CustomerPictureRequest &forScan();
    static CustomerPictureRequest &forWebcam();

    void askedBy(CustomerWindow *window, qint64 customerId);
    qint64 customerId() const { return m_customer; }

    void storePicture(const QString &slotTag, const QString &fileName) override;

private:
    QPointer<CustomerWindow> m_window;
    qint64 m_customer = -1;
};

} // namespace vonu
