/*
 * Shows the stored documents of the shown contract as three read-only rows, each with a path box
 * and a note box. The panel also has a close button, which Escape also presses, that emits
 * closeRequested. showContract copies the first three entries of the contract's document paths and
 * notes into these rows.
 */
#include "documentspanel.h"

#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vonu {

DocumentsPanel::DocumentsPanel(QWidget *parent) : OfferedFrame(parent)
{
    setObjectName(QStringLiteral("Frame7"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);

    auto *grid = new QGridLayout(this);
    auto *title = formwidgets::captionLabel(QStringLiteral("เอกสารที่เก็บไว้"), this, QStringLiteral("Label10"));
    grid->addWidget(title, 0, 0, 1, 2);
    const char *paths[3] = {"Text8", "Text9", "Text12"};
    const char *notes[3] = {"Text16", "Text17", "Text18"};
    for (int i = 0; i < 3; ++i) {
        m_paths[i] = new QLineEdit(this);
        m_paths[i]->setObjectName(QLatin1StringView(paths[i]));
        m_notes[i] = new QLineEdit(this);
        m_notes[i]->setObjectName(QLatin1StringView(notes[i]));
        // Accessible names number the documents from 1, while the arrays count from 0.
        m_paths[i]->setAccessibleName(QStringLiteral("เอกสาร %1").arg(i + 1));
        m_notes[i]->setAccessibleName(QStringLiteral("หมายเหตุเอกสาร %1").arg(i + 1));
        for (QLineEdit *b : {m_paths[i], m_notes[i]}) {
            b->setReadOnly(true);
            b->setMinimumWidth(220);
        }
        // Rows start at 1 because the title takes row 0, and the close button sits on row 4 below
        // the three rows.
        grid->addWidget(m_paths[i], i + 1, 0);
        grid->addWidget(m_notes[i], i + 1, 1);
    }
    auto *close = formwidgets::namedButton(QStringLiteral("Command9"), QStringLiteral("ปิด"), this);
    grid->addWidget(close, 4, 1, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &DocumentsPanel::closeRequested);
    WindowKeys::pressOnEscape(this, close);
}

void DocumentsPanel::showContract(const ContractDisplay &c)
{
    for (int i = 0; i < 3; ++i) {
        // Reads indexes 0 to 2, so each of the contract's two document lists must hold at least
        // three entries.
        m_paths[i]->setText(c.documentPaths[std::size_t(i)]);
        m_notes[i]->setText(c.documentNotes[std::size_t(i)]);
    }
}

} // namespace vonu
