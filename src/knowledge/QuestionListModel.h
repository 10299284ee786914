#pragma once

#include "db/Statements.h"

#include <QAbstractTableModel>

// The rows of the question list: 编号 (hidden), 题目, 答案.
class QuestionListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void setRows(db::QuestionRows rows);
    void clear();
    // The question number of row r.
    qint64 id(int r) const { return m_rows.id(r); }

private:
    db::QuestionRows m_rows;
};
