/*
 * Collects the business name and the first employee's code, name and password, checks them with
 * refuseFirstRunInput, and passes them to the FirstRunAction given at construction. Enter moves
 * the focus through the boxes in EntryOrder, and from the password box to OK. A refusal puts the
 * focus in the box it names. On success the done panel appears, and its button closes the window
 * and emits finished; on failure OK is enabled again. Boxes are found by object name through
 * field, so the names in EntryOrder, the form, the refusals and runSetUp must agree.
 */
#include "firstrunwindow.h"

#include "common/messenger.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QFormLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vonu {

namespace {
// The order Enter walks: business name, code, name, password. Each entry is an object name that
// makeField gives, so field can find it.
const char *const EntryOrder[] = {"Text2", "Text1", "Text4", "Text3"};
}

std::optional<FirstRunRefusal> refuseFirstRunInput(const FirstRunInput &input)
{
    // Trimming means a code of only blanks is refused, while a password of one blank passes. The
    // code is checked first, so with both boxes empty the focus goes to Text1.
    if (input.code.trimmed().isEmpty())
        return FirstRunRefusal{"Text1", QStringLiteral("กรุณาใส่รหัสพนักงานของผู้ดูแลระบบ")};
    if (input.password.isEmpty())
        return FirstRunRefusal{"Text3", QStringLiteral("กรุณาใส่รหัสผ่านของผู้ดูแลระบบ")};
    return std::nullopt;
}

FirstRunWindow::FirstRunWindow(FirstRunAction action, QWidget *parent) : QWidget(parent), m_action(std::move(action))
{
    setObjectName(QStringLiteral("FirstRegist"));
    setWindowTitle(QStringLiteral("ลงทะเบียนสำหรับการใช้งานครั้งแรก"));

    // Each box gets this window as its event filter, which is how eventFilter sees Enter. Its
    // object name is how field and EntryOrder reach it.
    auto makeField = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1StringView(name));
        e->installEventFilter(this);
        return e;
    };
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("ชื่อบริษัท / ชื่อบุคคล"), makeField("Text2"));
    auto *adminHeading = formwidgets::captionLabel(QStringLiteral("ผู้ดูแลระบบ (Admin)"), this, QStringLiteral("Label12"));
    form->addRow(adminHeading);
    form->addRow(QStringLiteral("รหัสพนักงาน"), makeField("Text1"));
    form->addRow(QStringLiteral("ชื่อ-สกุล"), makeField("Text4"));
    QLineEdit *password = makeField("Text3");
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("รหัสผ่านที่ต้องการ"), password);

    m_ok = formwidgets::namedButton(QStringLiteral("Command1"), QStringLiteral("ตกลง"), this);
    // Enter in the password box brings the focus here.
    connect(m_ok, &QPushButton::clicked, this, &FirstRunWindow::runSetUp);

    // The panel is laid out but hidden, so nothing moves when runSetUp shows it after a successful
    // set-up.
    m_donePanel = new QFrame(this);
    m_donePanel->setObjectName(QStringLiteral("Frame1"));
    m_donePanel->setFrameShape(QFrame::StyledPanel);
    auto *doneLayout = new QVBoxLayout(m_donePanel);
    doneLayout->addWidget(new QLabel(QStringLiteral("การลงทะเบียนถูกต้อง สมบูรณ์ "), m_donePanel));
    m_done = formwidgets::namedButton(QStringLiteral("Command2"), QStringLiteral("ตกลง"), m_donePanel);
    doneLayout->addWidget(m_done);
    m_donePanel->hide();
    connect(m_done, &QPushButton::clicked, this, [this] {
        close();
        emit finished();
    });

    // Each addRow given a text created a QLabel for its box; labelForField returns that label,
    // which nameBoxByLabel pairs with the box.
    for (const char *name : EntryOrder)
        formwidgets::nameBoxByLabel(qobject_cast<QLabel *>(form->labelForField(field(QLatin1StringView(name)))),
                                    field(QLatin1StringView(name)));
    WindowKeys::closeOnEscape(this);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    layout->addWidget(m_donePanel);
    resize(520, 300);
    centreOnScreen(this);
    field(QStringLiteral("Text2"))->setFocus();
}

// findChild searches all descendants and gives null for a name no box has; every caller here
// passes a name the constructor set.
QLineEdit *FirstRunWindow::field(const QString &name) const
{
    return findChild<QLineEdit *>(name);
}

bool FirstRunWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString name = watched->objectName();
            // The bound stops one short of the end, so Text3, the last entry, gets no successor
            // here and is sent to OK below.
            for (std::size_t i = 0; i + 1 < std::size(EntryOrder); ++i)
                if (name == QLatin1StringView(EntryOrder[i]))
                    field(QLatin1StringView(EntryOrder[i + 1]))->setFocus();
            if (name == QLatin1StringView("Text3"))
                m_ok->setFocus();
            // Enter is consumed in every watched box, so the line edits never act on it
            // themselves.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FirstRunWindow::runSetUp()
{
    // The order follows FirstRunInput's fields: Text2, Text1, Text4, Text3 for businessName, code,
    // name, password.
    const FirstRunInput input{field(QStringLiteral("Text2"))->text(), field(QStringLiteral("Text1"))->text(),
                              field(QStringLiteral("Text4"))->text(), field(QStringLiteral("Text3"))->text()};
    if (const auto refusal = refuseFirstRunInput(input)) {
        showMessage(refusal->message, QStringLiteral("โปรดระวัง"), Message::Icon::Warning);
        field(QLatin1StringView(refusal->box))->setFocus();
        return;
    }
    // OK stays disabled after a success, so the set-up cannot run twice; only a failure enables it
    // again.
    m_ok->setEnabled(false);
    if (const auto error = m_action(input)) {
        // For a lock wait only the description is shown; otherwise the number and then the
        // description, as two messages.
        if (!error->lockWait)
            showMessage(QString::number(error->number));
        showMessage(error->description);
        // Nothing was kept, so the user may correct the entries and try again.
        m_ok->setEnabled(true);
        return;
    }
    m_donePanel->show();
    m_done->setFocus();
}

} // namespace vonu
