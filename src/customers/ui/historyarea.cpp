/*
 * Builds the service-history area of the customer window: a heading row with a print button that
 * only re-emits printRequested, above a read-only table backed by a QStandardItemModel. Each
 * refill has HistoryStore rebuild the rows for one customer code, reads them back, and then
 * replaces the whole model, header labels included, formatting price and date cells on the way.
 */
#include "historyarea.h"

#include "customers/store/historystore.h"

#include "common/database.h"
#include "common/dates.h"
#include "common/numbers.h"
#include "common/ui/formwidgets.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

namespace vonu {

HistoryArea::HistoryArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryArea"));
    auto *heading = formwidgets::captionLabel(QStringLiteral("ข้อมูลการเข้ารับบริการของลูกค้า"), this, QStringLiteral("Label8"));
    auto *print = new QPushButton(this);
    print->setObjectName(QStringLiteral("Command54"));
    print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    print->setToolTip(QStringLiteral("พิมพ์"));
    connect(print, &QPushButton::clicked, this, &HistoryArea::printRequested);
    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DataGrid2"));
    m_grid->setModel(m_model);
    // The grid only shows history, so no key or click opens an editor.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are a fixed height of the font's height plus 8 pixels, so they do not resize to their
    // content.
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 8);
    m_grid->horizontalHeader()->setDefaultSectionSize(130);

    auto *top = new QHBoxLayout;
    top->addWidget(heading, 1);
    top->addWidget(print);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
}

void HistoryArea::refill(const QString &code)
{
    // refill comes before rows because rows reads what refill has just written for this code. If
    // either call throws, the model is not cleared yet and the earlier rows stay on screen.
    HistoryStore store(Database::loan());
    store.refill(code);
    const HistoryStore::Rows rows = store.rows(code);
    // clear also drops the header labels, so they are set again from the column names that this
    // result carries.
    m_model->clear();
    m_model->setHorizontalHeaderLabels(rows.columns);
    for (const QVariantList &row : rows.rows) {
        QList<QStandardItem *> items;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &v = row.at(c);
            // A null cell shows as empty text and skips both formatting branches below.
            QString text = v.isNull() ? QString() : v.toString();
            const QString &column = rows.columns.at(c);
            // Column names are compared without regard to case, so "TT_PRICE" is matched as well.
            // A date that ParseStoredDate cannot read keeps its raw stored text.
            if (!v.isNull() && column.compare(u"tt_price", Qt::CaseInsensitive) == 0)
                text = NumberText(v.toDouble());
            else if (!v.isNull() && column.compare(u"s_date", Qt::CaseInsensitive) == 0 && ParseStoredDate(text).isValid())
                text = ShortDate(ParseStoredDate(text));
            auto *item = new QStandardItem(text);
            // This alignment is set even for null prices, so an empty price cell is still
            // right-aligned.
            if (column.compare(u"tt_price", Qt::CaseInsensitive) == 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            items.append(item);
        }
        m_model->appendRow(items);
    }
}

} // namespace vonu
