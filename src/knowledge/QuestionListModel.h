#pragma once

#include "db/Statements.h"

#include <QAbstractTableModel>

// The rows of the question list: 编号 (hidden), 题目, 答案, 分类.
class QuestionListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    static constexpr int ColumnCount = 4;

    enum Role {
        // Column 题目: "相似" for a near match, "" for an exact one.
        MatchTagRole = Qt::UserRole + 1,
        // Column 题目: the search text whose characters are highlighted.
        SearchTextRole,
    };
    // The grey tag of a near match.
    static QString nearTag() { return QStringLiteral("相似"); }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The first page of a search; more follow while moreAvailable.
    void setRows(db::QuestionRows rows, bool moreAvailable = false, const QString &searchText = {});
    void appendRows(const db::QuestionRows &rows, bool moreAvailable);
    void clear();

    // More rows of the search can be read, and none are being read now.
    bool canReadMore() const { return m_moreAvailable && !m_fetching; }
    // Marks the next page as asked for (until its rows arrive).
    void markReadingMore() { m_fetching = true; }
    // The question number of row r.
    qint64 id(int r) const { return m_rows.id(r); }

private:
    db::QuestionRows m_rows;
    QString m_searchText;
    bool m_moreAvailable = false;
    bool m_fetching = false;
};
