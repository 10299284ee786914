/*
 * Shows two saved builds in a read-only two-column table. There is one row per line that
 * simulator::buildLines gives, with the builds' names as column headers and the line names as row
 * headers. Rows whose texts differ are drawn in the palette's highlight colours, in bold, with a
 * tooltip naming the line. The only way out is the Close button, which rejects the dialog.
 */
#include "simulator/CompareBuildsWindow.h"

#include "simulator/Build.h"
#include "simulator/BuildDialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

CompareBuildsWindow::CompareBuildsWindow(const db::NamedBuild &first, const db::NamedBuild &second, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CompareBuildsWindow"));
    setWindowTitle(QStringLiteral("对比方案：%1 与 %2").arg(first.name, second.name));
    // The simulator window creates this dialog on its stack and runs exec(), so closing must not
    // delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    const QList<simulator::BuildLine> left = simulator::buildLines(first.build);
    const QList<simulator::BuildLine> right = simulator::buildLines(second.build);

    // Rows follow the first build's lines, and the second list is read at the same row indices, so
    // both builds must give the same lines in the same order.
    auto *table = new QTableWidget(int(left.size()), 2, this);
    table->setObjectName(QStringLiteral("BuildComparison"));
    table->setHorizontalHeaderLabels({first.name, second.name});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // A difference in the highlight colour and bold, readable in any view.
    const QBrush differs = palette().brush(QPalette::Highlight);
    const QBrush differsText = palette().brush(QPalette::HighlightedText);
    for (int row = 0; row < left.size(); ++row) {
        auto *header = new QTableWidgetItem(left[row].name);
        table->setVerticalHeaderItem(row, header);
        // When a row differs, both of its cells get the highlight, so the row stands out from
        // either column.
        const bool different = left[row].text != right[row].text;
        const QString texts[] = {left[row].text, right[row].text};
        for (int column = 0; column < 2; ++column) {
            auto *item = new QTableWidgetItem(texts[column]);
            item->setTextAlignment(Qt::AlignCenter);
            if (different) {
                item->setBackground(differs);
                item->setForeground(differsText);
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setToolTip(QStringLiteral("两个方案的%1不同").arg(left[row].name));
            }
            table->setItem(row, column, item);
        }
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(table);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Asks fitToScreen for 420 by 560 once the table and the Close button are laid out.
    simulator::fitToScreen(this, QSize(420, 560));
}
