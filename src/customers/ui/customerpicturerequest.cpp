/*
 * Routes a finished scan or webcam picture to the customer who asked for it. askedBy records the
 * window and customer on one of two shared requests, and storePicture later puts the stored path
 * either into the form's boxes, when that window still shows the same customer, or straight into
 * that customer's row through the store after a rights check. After a direct write, the window is
 * told to forget its cached copy of the row.
 */
#include "customerpicturerequest.h"

#include "customerform.h"
#include "customerwindow.h"

#include "customers/store/customerpicturestore.h"

#include "admin/accessright.h"
#include "capture/picturefiles.h"
#include "capture/picturepaths.h"
#include "common/actionboundary.h"
#include "common/database.h"
#include "common/messagetitles.h"
#include "common/session.h"

#include <QLineEdit>

namespace vonu {

CustomerPictureRequest &CustomerPictureRequest::forScan()
{
    // A function-local static: one request for the scan window, made on the first call and shared
    // by every later caller.
    static CustomerPictureRequest request;
    return request;
}

CustomerPictureRequest &CustomerPictureRequest::forWebcam()
{
    static CustomerPictureRequest request;
    return request;
}

void CustomerPictureRequest::askedBy(CustomerWindow *window, qint64 customerId)
{
    m_window = window;
    m_customer = customerId;
}

void CustomerPictureRequest::storePicture(const QString &slotTag, const QString &fileName)
{
    // A slot tag picturepaths does not know, or a request nobody has made yet (m_customer still
    // -1), drops the picture silently.
    const int slot = picturepaths::SlotIndex(slotTag);
    if (slot < 0 || m_customer < 0)
        return;
    const QString stored = picturefiles::recordPath(Session::login().drivePath, fileName);
    // The boxes take the path only while that same customer is shown, so the row's own save writes
    // it and nothing is stored here.
    if (m_window && m_window->currentCustomerId() == m_customer) {
        m_window->form()->image[slot]->setText(stored);
        m_window->form()->imageDate[slot]->setText(stored);
        return;
    }
    const QString keptAt = QStringLiteral(" ภาพถูกเก็บไว้ที่ ") + fileName;
    if (!AccessRight::mayChange(Session::login().rights.bk)) {
        showMessage(QStringLiteral("ไม่มีสิทธิ์แก้ไขข้อมูลลูกค้า จึงไม่ได้ใส่ภาพให้ลูกค้า") + keptAt, ErrorTitle, Message::Icon::Critical);
        return;
    }
    runTrapped(
        [&] {
            // A false result means the row is no longer there to take the picture.
            if (!StoreCustomerPicture(Database::customers(), m_customer, slot, stored, stored))
                showMessage(QStringLiteral("ไม่พบลูกค้าที่ขอภาพนี้แล้ว (อาจถูกลบไป)") + keptAt, ErrorTitle, Message::Icon::Critical);
        },
        ErrorTitle, Message::Icon::Critical);
    // The window drops its cached copy, so the grid reads the new picture from the database.
    if (m_window)
        m_window->customerChangedElsewhere(m_customer);
}

} // namespace vonu
