/*
 * Scans one picture through SANE. The constructor starts SANE and the destructor ends it.
 * sources() lists the devices and remembers which SANE name each shown entry stands for. acquire()
 * opens the chosen device, reads frames until the last one or the third, and turns them into a
 * 32-bit RGB image. Every SANE failure becomes a Failure with a message for the user, except a
 * cancel, which gives a null image; OpenDevice closes the device on every way out, throws
 * included.
 */
#include "sanescanner.h"

#include "common/failure.h"

#include <QByteArray>

#include <sane/sane.h>

namespace vonu {

namespace {

const QString NoScanner = QStringLiteral("ไม่พบเครื่องสแกน ตรวจว่าเครื่องเปิดอยู่และต่อสายแล้ว แล้วสแกนอีกครั้ง");

QString statusText(SANE_Status status)
{
    return QString::fromLocal8Bit(sane_strstatus(status));
}

[[noreturn]] void fail(SANE_Status status)
{
    // An empty feeder gets its own message; every other status carries SANE's own text.
    if (status == SANE_STATUS_NO_DOCS)
        throw Failure(QStringLiteral("ไม่มีเอกสารในเครื่องสแกน ใส่เอกสารแล้วสแกนอีกครั้ง"));
    throw Failure(QStringLiteral("สแกนไม่สำเร็จ: ") + statusText(status));
}

// One frame as SANE delivers it.
struct Frame
{
    SANE_Parameters parameters{};
    QByteArray data;
};

// Closes the device however the scan ends.
class OpenDevice
{
public:
    explicit OpenDevice(const QString &name)
    {
        // A failed open throws from the constructor, so the destructor never runs on a handle that
        // was not opened.
        const SANE_Status status = sane_open(name.toLocal8Bit().constData(), &m_handle);
        if (status != SANE_STATUS_GOOD)
            fail(status);
    }
    ~OpenDevice()
    {
        // Cancelling before closing ends any scan that is still running, for instance after a read
        // threw.
        sane_cancel(m_handle);
        sane_close(m_handle);
    }
    OpenDevice(const OpenDevice &) = delete;
    OpenDevice &operator=(const OpenDevice &) = delete;
    SANE_Handle handle() const { return m_handle; }

private:
    SANE_Handle m_handle = nullptr;
};

// Reads one frame; false when the scan was cancelled.
bool readFrame(SANE_Handle handle, Frame &frame)
{
    // Each frame starts with its own sane_start(); the parameters are read after it because they
    // describe this frame.
    SANE_Status status = sane_start(handle);
    if (status == SANE_STATUS_CANCELLED)
        return false;
    if (status != SANE_STATUS_GOOD)
        fail(status);
    status = sane_get_parameters(handle, &frame.parameters);
    if (status != SANE_STATUS_GOOD)
        fail(status);
    // Reads in 64 KiB chunks, appending each to the frame until SANE reports end of file.
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        SANE_Int length = 0;
        status = sane_read(handle, reinterpret_cast<SANE_Byte *>(buffer.data()), SANE_Int(buffer.size()), &length);
        if (status == SANE_STATUS_EOF)
            return true;
        if (status == SANE_STATUS_CANCELLED)
            return false;
        if (status != SANE_STATUS_GOOD)
            fail(status);
        frame.data.append(buffer.constData(), length);
    }
}

// A sample of `depth` bits (1, 8 or 16; 16-bit samples in the machine's byte order) as 0..255.
int sample(const uchar *line, int index, int depth)
{
    if (depth == 1)
        return (line[index / 8] & (0x80 >> (index % 8))) ? 0 : 255; // line art: 1 is black
    if (depth == 16)
        return reinterpret_cast<const quint16 *>(line)[index] >> 8;
    return line[index];
}

// The picture of one single-pass frame (grey or colour), or of three colour frames.
QImage toImage(const QList<Frame> &frames)
{
    const SANE_Parameters &p = frames.first().parameters;
    const int depth = p.depth;
    if (depth != 1 && depth != 8 && depth != 16)
        throw Failure(QStringLiteral("เครื่องสแกนส่งภาพแบบที่โปรแกรมไม่รู้จัก (%1 บิต)").arg(depth));
    const int width = p.pixels_per_line;
    const int bytesPerLine = p.bytes_per_line;
    if (width <= 0 || bytesPerLine <= 0)
        throw Failure(QStringLiteral("เครื่องสแกนส่งภาพว่างมา สแกนอีกครั้ง"));
    // The height comes from the bytes actually read: 10 000 bytes at 2 000 per line give 5 lines,
    // and a partial last line is dropped.
    const int height = int(frames.first().data.size() / bytesPerLine);
    // When not one whole line was read, the result is a null image, as for a cancel.
    if (height <= 0)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    const auto line = [&](int f, int y) {
        return reinterpret_cast<const uchar *>(frames.at(f).data.constData()) + qsizetype(y) * bytesPerLine;
    };
    for (int y = 0; y < height; ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Single-pass colour stores R, G and B for each pixel, so pixel x starts at sample 3x.
            if (p.format == SANE_FRAME_RGB) {
                out[x] = qRgb(sample(line(0, y), 3 * x, depth), sample(line(0, y), 3 * x + 1, depth),
                              sample(line(0, y), 3 * x + 2, depth));
            } else if (frames.size() == 3) {
                // Three-pass colour: red, green and blue frames in the order they came.
                int rgb[3] = {0, 0, 0};
                for (int f = 0; f < 3; ++f) {
                    // Each frame's format names its channel, so frames arriving in any order land
                    // in the right place; a frame shorter than the first leaves its channel at 0
                    // on the lines it lacks.
                    const int channel = frames.at(f).parameters.format - SANE_FRAME_RED;
                    if (channel >= 0 && channel < 3 && y < frames.at(f).data.size() / bytesPerLine)
                        rgb[channel] = sample(line(f, y), x, depth);
                }
                out[x] = qRgb(rgb[0], rgb[1], rgb[2]);
            } else {
                const int g = sample(line(0, y), x, depth);
                out[x] = qRgb(g, g, g);
            }
        }
    }
    return image;
}

} // namespace

SaneScanner::SaneScanner()
{
    SANE_Int version = 0;
    // When init fails, sources() lists nothing and acquire() throws the no-scanner message.
    m_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneScanner::~SaneScanner()
{
    if (m_initialised)
        sane_exit();
}

QStringList SaneScanner::sources()
{
    // The map is rebuilt on every call, so it always matches the latest list.
    m_devices.clear();
    QStringList shown;
    const SANE_Device **list = nullptr;
    if (!m_initialised || sane_get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return shown;
    for (int i = 0; list[i]; ++i) {
        const SANE_Device *d = list[i];
        const QString text =
            QStringLiteral("%1 %2 (%3)")
                .arg(QString::fromLocal8Bit(d->vendor), QString::fromLocal8Bit(d->model), QString::fromLocal8Bit(d->name));
        // The shown text includes the SANE name, so two devices of the same make and model still
        // get distinct entries.
        m_devices.insert(text, QString::fromLocal8Bit(d->name));
        shown.append(text);
    }
    return shown;
}

QString SaneScanner::deviceName()
{
    const QStringList shown = sources();
    if (shown.isEmpty())
        throw Failure(NoScanner);
    // A remembered choice that is no longer listed falls back to the first device.
    return m_devices.value(shown.contains(m_chosen) ? m_chosen : shown.first());
}

QImage SaneScanner::acquire()
{
    if (!m_initialised)
        throw Failure(NoScanner);
    OpenDevice device(deviceName());
    QList<Frame> frames;
    for (;;) {
        Frame frame;
        if (!readFrame(device.handle(), frame))
            return {};
        // The flag is read before the move; a three-pass device also stops after three frames
        // without the last-frame flag.
        const bool last = frame.parameters.last_frame;
        frames.append(std::move(frame));
        if (last || frames.size() == 3)
            break;
    }
    return toImage(frames);
}

} // namespace vonu
