/*
 * A table model over a db::QuestionRows batch. setRows loads a new search as a full reset, and
 * appendRows adds later pages as an insert. Two flags record whether more pages exist and whether
 * one is being read. Column 1 also answers two custom roles for its delegate.
 */
#include "knowledge/QuestionListModel.h"

int QuestionListModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QuestionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // These custom roles are answered on 题目 only; an exact match yields an empty tag.
    if (index.column() == 1 && role == MatchTagRole)
        return m_rows.isExact(index.row()) ? QString() : nearTag();
    if (index.column() == 1 && role == SearchTextRole)
        return m_searchText;
    // Tooltips get the same text as the display role.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Texts are decoded here, for the rows on screen only.
    switch (index.column()) {
    case 0:
        return QString::number(m_rows.id(index.row()));
    case 1:
        return m_rows.question(index.row());
    case 2:
        return m_rows.answer(index.row());
    // Every column past 2 gives the category, and the model has only column 3 there.
    default:
        return m_rows.category(index.row());
    }
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const headers[] = {"编号", "题目", "答案", "分类"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(headers[section]) : QVariant();
}

void QuestionListModel::setRows(db::QuestionRows rows, bool moreAvailable, const QString &searchText)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_searchText = searchText;
    m_moreAvailable = moreAvailable;
    // Clearing the flag lets a new search read more even if a page of the old search was still
    // pending.
    m_fetching = false;
    endResetModel();
}

void QuestionListModel::appendRows(const db::QuestionRows &rows, bool moreAvailable)
{
    // The flags are set before the empty check, so an empty last page still ends the reading
    // state.
    m_fetching = false;
    m_moreAvailable = moreAvailable;
    if (rows.isEmpty())
        return;
    // For example, with 50 rows present, appending 20 inserts rows 50 to 69.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
}

void QuestionListModel::clear()
{
    // This leaves no rows, no further pages and no search text.
    setRows({});
}
