/*
 * Builds the about dialog: a large bold title, two caption labels, a read-only text box and a
 * button that closes it. description() keeps the text as seven lines ending in CR LF, and
 * shownDescription() removes every CR LF from that. The constructor fills the box from
 * shownDescription(), so the stored line breaks never reach the screen.
 */
#include "aboutwindow.h"

#include "common/twips.h"
#include "common/ui/formwidgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

QString AboutWindow::description()
{
    const QStringList lines = {
        QStringLiteral("โปรแกรมVonu โปรแกรมช่วยในการบริหารจัดการธุรกิจการปล่อยสินเชื่อส่วนบุคคล และสินเชื่อระยะสั้น เป็นโปรแกรมเดียวที่ช่วย "),
        QStringLiteral("บริหารกิจการได้คลอบคุมงานในทุกด้าน ได้แก่ งานทะเบียนประวัติผู้กู้ การออกสัญญาเงินกู้ ออกสัญญาค้ำประกัน ออกสัญญาแนบท้าย การ"),
        QStringLiteral("การชำระค่างวด การออกใบเสร็จ การออกหนังสือติดตามทวงถาม การคำนวณดอกเบี้ย ค่าปรับ ทั้งแบบรายวัน รายสัปดาห์ หรือราย"),
        QStringLiteral("เดือน สรุปรายงานการปล่อยสินเชื่อ รายงานการชำระค่างวด รายงานลูกหนี้ค้างชำระ ประมาณการการชำระเงิน รายงานลูกหนี้ปิด"),
        QStringLiteral("บัญชี  และท่านสามารถออกแบบสร้างรายงานตามแบบที่ต้องการเองได้อีกด้วย โปรแกรมมีระบบรักษาความปลอดภัยของข้อมูลอย่างดี"),
        QStringLiteral("เยี่ยม โดยสามารถกำหนดสิทธิในการเข้าใช้โปรแกรมในแต่ละเมนูของผู้ใช้แต่ละคนได้อย่างอิสระ มีระบบสำรองข้อมูล และ ระบบ"),
        QStringLiteral("การเตือนการสำรองข้อมูล และโปรแกรมยังสามารถทำงานเป็นระบบเครือข่าย LAN ได้อีกด้วย"),
    };
    // The join puts CR LF between the lines and the append adds one after the last, so all seven
    // lines end in CR LF; a join alone would leave the last line bare.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString AboutWindow::shownDescription()
{
    // The seven lines are one paragraph cut at a fixed width, several of them inside a word
    // ("ราย" / "เดือน"): joined again, the box wraps the paragraph at Thai word boundaries.
    return description().remove(QStringLiteral("\r\n"));
}

AboutWindow::AboutWindow(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("เกี่ยวกับโปรแกรม"));
    auto *title = new QLabel(QStringLiteral("Vonu"), this);
    QFont big = title->font();
    // The title font is twice the label's default point size.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    auto *revised = formwidgets::captionLabel(QStringLiteral("Last revise on: 15 Nov 2014"), this, QStringLiteral("Label3"));
    auto *heading = formwidgets::captionLabel(QStringLiteral("ข้อมูลเพิ่มเติม"), this, QStringLiteral("Label7"));
    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("Text1"));
    text->setReadOnly(true);
    text->setPlainText(shownDescription());
    auto *back = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("กลับเมนูหลัก"), this);
    connect(back, &QPushButton::clicked, this, &QDialog::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(revised);
    layout->addWidget(heading);
    // Stretch factor 1 gives the text box all spare height, so the labels and button keep their
    // size when the dialog grows.
    layout->addWidget(text, 1);
    layout->addWidget(back, 0, Qt::AlignRight);
    resize(760, 420);
    // Centring comes after the resize, so it is done with the final 760 by 420 size.
    centreOnScreen(this);
}

} // namespace vonu
