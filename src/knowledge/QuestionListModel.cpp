#include "knowledge/QuestionListModel.h"

int QuestionListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int QuestionListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant QuestionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const db::Question &q = m_rows[index.row()];
    switch (index.column()) {
    case 0:
        return QString::number(q.id);
    case 1:
        return q.question;
    default:
        return q.answer;
    }
}

QVariant QuestionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *const headers[] = {"编号", "题目", "答案"};
    return section >= 0 && section < 3 ? QString::fromUtf8(headers[section]) : QVariant();
}

void QuestionListModel::setRows(QList<db::Question> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void QuestionListModel::clear()
{
    setRows({});
}
