/*
 * Sizes the question view's columns and gives its rows tooltips. fitQuestionColumns connects the
 * model's reset, insert, remove and data-change signals to fit. fit gives 分类 a fixed width,
 * measures the widest question and answer texts over at most 200 rows, subtracts the scroll bar
 * when the rows will overflow, and lets shareWidth split what is left. A RowTips filter on the
 * viewport answers tooltip events with the row's question, answer and category.
 */
#include "knowledge/QuestionColumns.h"

#include "ui/Layout.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QTreeView>

#include <algorithm>

namespace knowledge {
namespace {

constexpr int QuestionColumn = 1;
constexpr int AnswerColumn = 2;
// Model column 0 is never sized here.
constexpr int CategoryColumn = 3;
// Enough rows to find the long texts of a search, few enough to measure at once.
constexpr int MeasuredRows = 200;

// The laid-out widths: 6000 and 1600 twips.
const int LaidOutQuestionWidth = ui::twips(6000);
const int LaidOutAnswerWidth = ui::twips(1600);

int neededWidth(const QTreeView *list, int column)
{
    // The result is the widest display text among the first MeasuredRows rows plus a margin on
    // each side, but never less than the header section's own size hint.
    const QAbstractItemModel *model = list->model();
    const QFontMetrics metrics(list->font());
    int widest = 0;
    const int rows = std::min(model->rowCount(), MeasuredRows);
    for (int r = 0; r < rows; ++r)
        widest = std::max(widest, metrics.horizontalAdvance(model->index(r, column).data().toString()));
    // An item's text keeps this margin on either side (as the style lays it out).
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    return std::max(widest + 2 * margin, list->header()->sectionSizeHint(column));
}

// 分类 keeps one width, whatever the rows hold: the longest shipped
// category's four characters, or its header.
int categoryWidth(const QTreeView *list)
{
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    // The width is measured from a fixed four-character sample, so it does not change with the
    // rows.
    const int text = QFontMetrics(list->font()).horizontalAdvance(QStringLiteral("传统文化")) + 2 * margin;
    return std::max(text, list->header()->sectionSizeHint(CategoryColumn));
}

void fit(QTreeView *list)
{
    const QAbstractItemModel *model = list->model();
    if (!model)
        return;
    const int category = categoryWidth(list);
    list->setColumnWidth(CategoryColumn, category);
    // When the list is empty, the question column gets the laid-out width less 分类, so 题目 and 分类
    // together keep 6000 twips.
    if (model->rowCount() == 0) {
        list->setColumnWidth(QuestionColumn, LaidOutQuestionWidth - category);
        list->setColumnWidth(AnswerColumn, LaidOutAnswerWidth);
        return;
    }
    // The width inside the frame, less 分类 and the scroll bar when the rows
    // will need one.
    int available = list->maximumViewportSize().width() - category;
    // The height of all rows is estimated from row 0 alone. max(1, …) keeps the estimate positive
    // when row 0 reports no height. For example, 10 rows at 20 px give 200, which exceeds the
    // visible height, so the scroll bar's width is taken off.
    const int rowsHeight = model->rowCount() * std::max(1, list->sizeHintForRow(0));
    const int visibleHeight = list->maximumViewportSize().height() - list->header()->sizeHint().height();
    // A scroll bar that is forced off never takes width, so nothing is subtracted in that case.
    if (rowsHeight > visibleHeight && list->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        available -= list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list->verticalScrollBar());
    const ColumnWidths widths
        = shareWidth(available, neededWidth(list, QuestionColumn), neededWidth(list, AnswerColumn));
    list->setColumnWidth(QuestionColumn, widths.question);
    list->setColumnWidth(AnswerColumn, widths.answer);
}

// Shows a row's whole question and answer, wherever the mouse rests on it.
class RowTips : public QObject
{
public:
    explicit RowTips(QTreeView *list)
        : QObject(list)
        , m_list(list)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = m_list->indexAt(help->pos());
        // Off any row, the tip is hidden and the event is consumed, so the view shows no tooltip
        // of its own.
        if (!index.isValid()) {
            QToolTip::hideText();
            return true;
        }
        const QAbstractItemModel *model = m_list->model();
        const QString question = model->index(index.row(), QuestionColumn).data().toString();
        const QString answer = model->index(index.row(), AnswerColumn).data().toString();
        const QString category = model->index(index.row(), CategoryColumn).data().toString();
        // The tip's rectangle spans the whole row, so the tip stays up while the mouse moves along
        // the row and hides once it leaves it.
        QRect row = m_list->visualRect(index);
        row.setLeft(0);
        row.setRight(m_list->viewport()->width());
        QToolTip::showText(help->globalPos(),
                           QStringLiteral("题目：") + question + QStringLiteral("\n答案：") + answer
                               + QStringLiteral("\n分类：") + category,
                           static_cast<QWidget *>(watched), row);
        return true;
    }

private:
    QTreeView *m_list;
};

} // namespace

// The cases are checked in order, with available = 500. For 300 and 150, the sum 450 fits, giving
// {350, 150}. For 600 and 200, the answer needs at most half, giving {300, 200}. For 200 and 400,
// the question needs at most half, giving {200, 300}. For 400 and 600, the width is shared in
// proportion, giving {200, 300}.
ColumnWidths shareWidth(int available, int questionNeed, int answerNeed)
{
    if (questionNeed + answerNeed <= available || answerNeed * 2 <= available)
        return {available - answerNeed, answerNeed};
    if (questionNeed * 2 <= available)
        return {questionNeed, available - questionNeed};
    // The product is taken in 64 bits so that large widths times large needs cannot overflow int.
    const int question = int(qint64(available) * questionNeed / (qint64(questionNeed) + answerNeed));
    return {question, available - question};
}

void fitQuestionColumns(QTreeView *list)
{
    // The model must already be set: it is taken once here, and a model set later gets none of
    // these connections.
    QAbstractItemModel *model = list->model();
    auto refit = [list] { fit(list); };
    // Each connection is bound to list as its context, so it ends when the list is destroyed.
    QObject::connect(model, &QAbstractItemModel::modelReset, list, refit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, refit);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, list, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, refit);
    // RowTips is parented to the list, so it is deleted along with the list.
    list->viewport()->installEventFilter(new RowTips(list));
    fit(list);
}

} // namespace knowledge
